# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, for
# std::thread), against the Qt for Windows that scripts/build-qt-windows.sh builds, with
# Qt's host tools (moc, rcc, uic) from the build machine. Tests and build-time tools run
# under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries and packages come from MinGW's own tree, and from the prefixes given on the
# command line (the Qt for Windows, under its own name and the one a link gives it), never
# from the build machine's /usr.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    file(REAL_PATH "${prefix}" real_prefix)
    list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}" "${real_prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
