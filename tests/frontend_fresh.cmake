# A new project of create-vite's vue-ts template, with the installed kit,
# class-form bindings and every model of the example generated, builds with
# the template's own npm run build (tests/frontend/fresh-project.sh). Skips
# when neither the npm registry nor an earlier run's cache is there.
add_test(NAME frontend.fresh_vite_project_builds
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/fresh-project.sh
          --vuegen-build ${CMAKE_CURRENT_BINARY_DIR}
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(frontend.fresh_vite_project_builds PROPERTIES
  TIMEOUT 900 LABELS frontend SKIP_RETURN_CODE 77)

# The same without a network: a first run skips saying why, a run after the
# one above passes from its cache (tests/frontend/fresh-offline.sh).
add_test(NAME frontend.fresh_vite_project_offline
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/frontend/fresh-offline.sh
          --vuegen-build ${CMAKE_CURRENT_BINARY_DIR}
          --cache ${CMAKE_CURRENT_BINARY_DIR}/frontend-cache)
set_tests_properties(frontend.fresh_vite_project_offline PROPERTIES
  TIMEOUT 900 LABELS frontend SKIP_RETURN_CODE 77
  DEPENDS frontend.fresh_vite_project_builds)
