# The fuzz target's check over its seeds (fuzz/corpus) and over the inputs
# kept from its findings (fuzz/regressions, when there are any), through a
# main of its own instead of libFuzzer: every build runs it, whatever the
# compiler. scripts/fuzz builds the same target with clang to fuzz it.
add_executable(models_fuzz_replay
  fuzz/layout.cpp
  fuzz/models_fuzzer.cpp
  fuzz/reference.cpp
  fuzz/replay_main.cpp
  fuzz/trim_check.cpp
)
target_link_libraries(models_fuzz_replay PRIVATE vuegen_core)

set(fuzz_inputs ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus)
# The replay reads the folder's files when it runs: a new input needs no
# new configure.
if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions)
  list(APPEND fuzz_inputs ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions)
endif()
add_test(NAME fuzz.corpus_replays_without_a_finding
  COMMAND models_fuzz_replay ${fuzz_inputs})
set_tests_properties(fuzz.corpus_replays_without_a_finding PROPERTIES
  LABELS fuzz TIMEOUT 300)
