# The tmux servers of the end-to-end tests listen on sockets in one folder
# of the build; a cleanup test that every end-to-end test requires ends,
# once they are done, whatever a test killed at its timeout or crashed left
# there. A Unix socket's path has room for 107 bytes: a build too deep for
# "<folder>/XXXXXX/tmux.sock" keeps its sockets below /tmp instead.
set(vuegen_test_sockets ${CMAKE_CURRENT_BINARY_DIR}/test-sockets)
string(LENGTH "${vuegen_test_sockets}/XXXXXX/tmux.sock" vuegen_socket_length)
if(vuegen_socket_length GREATER 107)
  string(MD5 vuegen_build_hash "${CMAKE_CURRENT_BINARY_DIR}")
  string(SUBSTRING "${vuegen_build_hash}" 0 12 vuegen_build_hash)
  set(vuegen_test_sockets /tmp/vuegen-test-sockets-${vuegen_build_hash})
endif()
target_compile_definitions(vuegen_test_support PRIVATE
  VUEGEN_TEST_SOCKETS="${vuegen_test_sockets}")

add_executable(vuegen_end_test_servers tests/cleanup/end_test_servers.cpp
  tests/support/process_tree.cpp)
target_include_directories(vuegen_end_test_servers PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests/support)
add_dependencies(vuegen_tests vuegen_end_test_servers)
add_test(NAME tmux_servers.end_what_the_tests_left
  COMMAND vuegen_end_test_servers ${vuegen_test_sockets})
set_tests_properties(tmux_servers.end_what_the_tests_left PROPERTIES
  FIXTURES_CLEANUP vuegen_tmux_servers)

# Part of the suite with vuegen replaced by a stand-in that hangs, one that
# ends at once, and with the tests killed halfway: nothing is left running.
add_test(NAME tmux_servers.nothing_left_by_misbehaving_binaries
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/cleanup/run_with_stand_ins.sh
    ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(tmux_servers.nothing_left_by_misbehaving_binaries
  PROPERTIES TIMEOUT 600 LABELS slow)
