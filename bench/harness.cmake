# The end-to-end harness's one compiled helper: rusage_exec, which runs a
# command and reports its peak RSS (see rusage_exec.cpp). Included by the
# smoke test's file, so every build has it; needs nothing but libc.
add_executable(rusage_exec ${CMAKE_CURRENT_LIST_DIR}/rusage_exec.cpp)
