# Read by cpack once per generator.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Installed under /opt/ordanix, plus the menu entry and icon.
  # The entry's absolute folders land inside the package, not on this
  # machine: installed with DESTDIR, the program under CPACK_INSTALL_PREFIX.
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_INSTALL_PREFIX /opt/ordanix)
  set(CPACK_PACKAGING_INSTALL_PREFIX /opt/ordanix)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_ORDANIX_PASTA_BUILD};Ordanix;ALL;/;${CPACK_ORDANIX_PASTA_BUILD};Ordanix;menu;/")
else()
  # The program folder alone, in a folder named after the package.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_ORDANIX_PASTA_BUILD};Ordanix;ALL;/")
endif()
