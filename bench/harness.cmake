# The end-to-end harness's compiled helpers, all in bench-tools/ of the build
# folder: rusage_exec, which runs a command and reports its peak RSS (see
# rusage_exec.cpp); the floors the runs are measured against, plain C
# (read_floor, fs_floor); and vuegen_counting_new, a copy of vuegen that
# counts its operator new calls. Included by the smoke test's file, so every
# build with tests has them, and by bench/ when it is built without tests.
enable_language(C)
set(bench_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(rusage_exec ${bench_dir}/rusage_exec.cpp)
add_executable(read_floor ${bench_dir}/read_floor.c)
add_library(model_floor STATIC ${bench_dir}/model_floor.c)
target_include_directories(model_floor PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(fs_floor ${bench_dir}/fs_floor.c)
target_link_libraries(fs_floor PRIVATE model_floor)
add_executable(vuegen_counting_new ${PROJECT_SOURCE_DIR}/main.cpp
  ${bench_dir}/counting_new.cpp)
target_link_libraries(vuegen_counting_new PRIVATE vuegen_core)
set_target_properties(rusage_exec read_floor fs_floor vuegen_counting_new
  PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-tools)
