# A Debian package of the installed program: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME tarvelina)
set(CPACK_PACKAGE_VENDOR "Tarvelina")
set(CPACK_PACKAGE_CONTACT "Tarvelina developers <tarvelina@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tarvelina)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Qt libraries come from the executable's own links; the platform plugins that Qt
# loads at run time and the panel's font do not show there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
if(DEFINED TARVELINA_DEB_ARCHITECTURE)  # cross-built: not the build machine's
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TARVELINA_DEB_ARCHITECTURE})
endif()
include(CPack)
