#!/usr/bin/env bash
# Makes the Windows packages from the windows preset's build (scripts/package.sh windows):
# build-windows/tarvelina-VERSION-windows-x64.zip, the program with what it needs beside
# it as windeployqt lays it out, to run from any folder, and
# build-windows/tarvelina-VERSION-setup.exe, its installer. QT is the Qt for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
qt="$1"
build="$PWD/build-windows"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage="$build/package/Tarvelina"
rm -rf "$build/package"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
cp "$build/tarvelina.exe" "$build/tarvelina-window.dll" "$build/tarvelina-printing.dll" "$stage/"
cp "$qt"/bin/Qt6Core.dll "$qt"/bin/Qt6Gui.dll "$qt"/bin/Qt6Widgets.dll "$qt"/bin/Qt6PrintSupport.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$runtime/libstdc++-6.dll" "$runtime/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
cp "$qt"/translations/*.qm "$stage/translations/"
# Qt looks for its plugins and texts beside the program, not in the folder it was built for.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' > "$stage/qt.conf"
cp LICENSE "$stage/LICENSE.txt"
# The classic curves' designs, which the program also holds, as files to open and copy.
mkdir -p "$stage/examples"
xargs -d '\n' cp -t "$stage/examples/" < "$build/examples.txt"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

zip="$build/tarvelina-$version-windows-x64.zip"
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "../$(basename "$zip")" --format=zip Tarvelina)

# The uninstaller removes exactly the files the installer put there.
list="$build/package/uninstall-files.nsh"
(cd "$stage" && find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|' &&
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|') > "$list"
makensis -V2 -DSTAGE="$stage" -DVERSION="$version" -DICON="$build/tools/icons/tarvelina.ico" -DFILE_LIST="$list" \
    -DOUTFILE="$build/tarvelina-$version-setup.exe" packaging/windows/tarvelina.nsi
ls -l "$zip" "$build/tarvelina-$version-setup.exe"
