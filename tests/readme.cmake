# The README's whole run, read from README.md and typed into a shell in a
# real terminal (tests/readme/session.sh): the pane must show what the
# README shows, and its npm install && npm run build must pass. Skips when
# neither the npm registry nor an earlier run's cache is there.
add_test(NAME readme.the_shown_run_shows_what_it_says
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/readme/session.sh --vuegen $<TARGET_FILE:vuegen>
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(readme.the_shown_run_shows_what_it_says PROPERTIES
  TIMEOUT 900 LABELS frontend SKIP_RETURN_CODE 77)
