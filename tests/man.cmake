# The manual page renders without a single groff warning and names the
# version that --version prints.
add_test(NAME man.page_renders_cleanly_with_the_version
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/man/vuegen.1
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_SOURCE_DIR}/man/check.cmake)
