# The Debian package (under /opt/ordanix, with a menu entry) and the .tar.gz
# of the program folder, both made by CPack from the install rule:
# scripts/package.sh, or `cpack` in a build folder.

# The menu entry and its icon go where the desktop looks for them, outside the
# program folder: only the Debian package carries them (a component that a
# plain `cmake --install` and the .tar.gz leave out).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/ordanix.desktop DESTINATION /usr/share/applications
        COMPONENT menu EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/ordanix.svg DESTINATION /usr/share/icons/hicolor/scalable/apps
        COMPONENT menu EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/ordanix.png DESTINATION /usr/share/icons/hicolor/256x256/apps
        COMPONENT menu EXCLUDE_FROM_ALL)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/dependencias-debian ORDANIX_DEPENDENCIAS REGEX "^[^#]")
list(JOIN ORDANIX_DEPENDENCIAS ", " ORDANIX_DEPENDENCIAS)

set(CPACK_PACKAGE_NAME ordanix)
set(CPACK_PACKAGE_VENDOR "Quorvin")
set(CPACK_PACKAGE_CONTACT "Quorvin <suporte@quorvin.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ordanix - gestão empresarial (ERP) para pequenas indústrias e comércios")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ordanix-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pacotes)
set(CPACK_GENERATOR DEB TGZ)
# Stripped: no debugging data naming the build folder in what is installed.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${ORDANIX_DEPENDENCIAS})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Per generator (pacote/geradores.cmake): the folder and where it lands.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/geradores.cmake)
set(CPACK_ORDANIX_PASTA_BUILD ${CMAKE_BINARY_DIR})
include(CPack)
