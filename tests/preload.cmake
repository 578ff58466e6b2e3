# LD_PRELOAD wrappers that put a run of the real vuegen at a fixed moment
# (tests/preload/). They are built plain, without the sanitizers: under
# AddressSanitizer the tests preload its runtime before them
# (VUEGEN_PRELOAD_FIRST), as it must come first.
foreach(wrapper after_mkdirat memory_cap_at_newterm crash_in_form count_reads
    terminal_steps blocking_reads fail_pread)
  add_library(vuegen_preload_${wrapper} SHARED tests/preload/${wrapper}.cpp)
  set_property(TARGET vuegen_preload_${wrapper} PROPERTY COMPILE_OPTIONS -Wall -Wextra -Werror)
  set_property(TARGET vuegen_preload_${wrapper} PROPERTY LINK_OPTIONS "")
  target_link_libraries(vuegen_preload_${wrapper} PRIVATE ${CMAKE_DL_LIBS})
  target_include_directories(vuegen_preload_${wrapper} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_dependencies(vuegen_tests vuegen_preload_${wrapper})
endforeach()
foreach(wrapper memory_cap_at_newterm crash_in_form terminal_steps)
  target_include_directories(vuegen_preload_${wrapper} PRIVATE ${NCURSESW_INCLUDE_DIRS})
endforeach()

set(vuegen_preload_first "")
if(VUEGEN_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE vuegen_preload_first OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
target_compile_definitions(vuegen_tests PRIVATE
  VUEGEN_PRELOAD_AFTER_MKDIRAT="$<TARGET_FILE:vuegen_preload_after_mkdirat>"
  VUEGEN_PRELOAD_MEMORY_CAP="$<TARGET_FILE:vuegen_preload_memory_cap_at_newterm>"
  VUEGEN_PRELOAD_CRASH="$<TARGET_FILE:vuegen_preload_crash_in_form>"
  VUEGEN_PRELOAD_COUNT_READS="$<TARGET_FILE:vuegen_preload_count_reads>"
  VUEGEN_PRELOAD_TERMINAL_STEPS="$<TARGET_FILE:vuegen_preload_terminal_steps>"
  VUEGEN_PRELOAD_BLOCKING_READS="$<TARGET_FILE:vuegen_preload_blocking_reads>"
  VUEGEN_PRELOAD_FAIL_PREAD="$<TARGET_FILE:vuegen_preload_fail_pread>"
  VUEGEN_PRELOAD_FIRST="${vuegen_preload_first}")
