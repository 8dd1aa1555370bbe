# A Debian package of the installed program: cpack -G DEB in the build folder.
set(TARVELINA_MAINTAINER "The Tarvelina developers <developers@tarvelina.org>"
    CACHE STRING "The package's maintainer, name and address")
set(CPACK_PACKAGE_NAME tarvelina)
set(CPACK_PACKAGE_VENDOR "The Tarvelina developers")
set(CPACK_PACKAGE_CONTACT "${TARVELINA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarvelina opens one window that draws self-similar curves. The user
bends one or two template polylines with the mouse, chooses how many
segments each has and how many steps to run, and the program replaces
every segment of a straight base line by a scaled, turned copy of a
template, step after step, up to a million segments. The result is
drawn black on white; the drawing and either template can be saved as
BMP pictures. The same curve comes out, to the pixel, on every
processor. The window's texts are Russian.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tarvelina)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARVELINA_HOMEPAGE}")
# The Qt libraries come from the executable's own links; the platform plugins and the
# translations that Qt loads at run time and the panel's font do not show there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
if(DEFINED TARVELINA_DEB_ARCHITECTURE)  # cross-built: not the build machine's
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TARVELINA_DEB_ARCHITECTURE})
endif()
include(CPack)
