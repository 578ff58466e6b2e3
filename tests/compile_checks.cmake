# Mistakes that must stop the build rather than a run: the compiler is run
# on a file that makes one, and must refuse it for that reason.
add_test(NAME FillTemplate.MoreSlotsThanValuesDoesNotCompile
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
    -I${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/compile/fill_template_mismatch.cpp)
set_tests_properties(FillTemplate.MoreSlotsThanValuesDoesNotCompile PROPERTIES
  PASS_REGULAR_EXPRESSION "slots and its values differ")
