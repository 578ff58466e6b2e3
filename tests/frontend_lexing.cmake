# A models file read as Go reads it (tests/frontend/lexing.sh): comments in
# field and top-level lines, structs on one line, one-letter embedded types,
# names named __proto__; the scheme objects evaluated and compiled.
add_test(NAME frontend.lexing_models
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/lexing.sh --vuegen $<TARGET_FILE:vuegen>
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(frontend.lexing_models PROPERTIES
  TIMEOUT 900 LABELS frontend RESOURCE_LOCK vuegen_frontend_cache)
