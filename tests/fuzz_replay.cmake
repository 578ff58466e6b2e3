# The fuzz target's check over its seeds (fuzz/corpus) and over the inputs
# kept from its findings (fuzz/regressions, when there are any), through a
# main of its own instead of libFuzzer: every build runs it, whatever the
# compiler. scripts/fuzz builds the same target with clang to fuzz it.
file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
add_executable(models_fuzz_replay ${fuzz_sources})
target_link_libraries(models_fuzz_replay PRIVATE vuegen_core)

set(fuzz_inputs ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus)
# Globbed so that the first input kept there reconfigures the build.
file(GLOB fuzz_regressions CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions/*)
if(fuzz_regressions)
  list(APPEND fuzz_inputs ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions)
endif()
add_test(NAME fuzz.corpus_replays_without_a_finding
  COMMAND models_fuzz_replay ${fuzz_inputs})
set_tests_properties(fuzz.corpus_replays_without_a_finding PROPERTIES
  LABELS fuzz TIMEOUT 300)
