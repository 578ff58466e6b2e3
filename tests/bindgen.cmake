# The tests' stand-in of the binding generator (tests/bindgen, Go): the
# property names it writes are the keys encoding/json writes for every
# fixture model, and every set of bindings in the tree is what it writes
# from its models file. Go's caches stay in the build folder.
add_test(NAME bindgen.properties_are_what_encoding_json_writes
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/bindgen/test.sh
          --build ${CMAKE_CURRENT_BINARY_DIR}/bindgen)
add_test(NAME bindgen.every_fixture_has_the_bindings_it_writes
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/bindgen/regenerate.sh --check
          --build ${CMAKE_CURRENT_BINARY_DIR}/bindgen)
set_tests_properties(bindgen.properties_are_what_encoding_json_writes
  bindgen.every_fixture_has_the_bindings_it_writes PROPERTIES
  TIMEOUT 300 LABELS bindgen RESOURCE_LOCK vuegen_bindgen_cache)
