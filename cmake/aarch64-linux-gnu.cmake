# Cross-building for arm64 on Debian's multiarch packages: the cross compiler, the arm64
# libraries (Qt, GoogleTest) beside the build machine's own, and Qt's host tools (moc,
# rcc, uic) from the build machine. Tests and build-time tools run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(TARVELINA_DEB_ARCHITECTURE arm64)  # the architecture of its Debian package
