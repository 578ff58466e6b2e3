# `make demo` as a user meets it: scripts/demo in a real terminal (tmux),
# then `make demo` itself in a copy of the tree.
add_test(NAME demo.generates_the_ticked_models
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/demo/check-demo.sh $<TARGET_FILE:vuegen>)
set_tests_properties(demo.generates_the_ticked_models PROPERTIES TIMEOUT 600 ENVIRONMENT "JOBS=4")
