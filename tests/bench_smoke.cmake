# A small run of the benchmark harness (bench/run --smoke): small files, one
# repetition, no goals checked, no Google Benchmark. It catches a harness
# that no longer drives vuegen, its floors, dialog or whiptail; the figures
# mean nothing. Skipped (77) where a program it compares with is missing.
include(${CMAKE_CURRENT_SOURCE_DIR}/bench/harness.cmake)

add_test(NAME bench.smoke
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/bench/run --smoke
    --vuegen $<TARGET_FILE:vuegen>
    --tools $<TARGET_FILE_DIR:rusage_exec>
    --data ${CMAKE_CURRENT_BINARY_DIR}/bench-smoke)
set_tests_properties(bench.smoke PROPERTIES
  TIMEOUT 120 SKIP_RETURN_CODE 77 LABELS bench)
