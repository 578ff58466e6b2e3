# `make install` with PREFIX, with DESTDIR and PREFIX=/usr and with neither,
# and the .deb of `make package`, each checked for the binary, the manual
# page and the frontend kit (tests/install/check-install.sh). Builds the
# tool once more in a copy of the source tree.
add_test(NAME install.make_install_places_binary_manual_and_kit
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/check-install.sh
          ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(install.make_install_places_binary_manual_and_kit PROPERTIES
  TIMEOUT 900 ENVIRONMENT "JOBS=4" LABELS slow)
