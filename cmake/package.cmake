# `make package`: a Debian package named as Debian names its own
# (vuegen_<version>_<arch>.deb), whose Depends dpkg-shlibdeps reads from the
# libraries the binary links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vuegen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "vuegen developers <vuegen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Vue + TypeScript scaffolding from the structs of a Go models file")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "vuegen lists the structs of a Go models file in a terminal checkbox form\nand writes, for every ticked model, a TypeScript service class and a Vue\nscheme component into the frontend's source tree.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
