cmake_minimum_required(VERSION 3.25)
# Installs the build in BUILD_DIR into the empty prefix PREFIX and checks what lands
# there: the program, its menu entry, the design files' type, its icons and every example
# named in EXAMPLES (a comma-separated list).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected bin/tarvelina share/applications/org.tarvelina.Tarvelina.desktop share/mime/packages/org.tarvelina.Tarvelina.xml
    share/metainfo/org.tarvelina.Tarvelina.metainfo.xml share/man/man1/tarvelina.1.gz share/man/ru/man1/tarvelina.1.gz
    share/doc/tarvelina/copyright share/doc/tarvelina/changelog.gz share/doc/tarvelina/README.md
    share/icons/hicolor/scalable/apps/tarvelina.svg
    libexec/tarvelina/tarvelina-window.so
    libexec/tarvelina/tarvelina-printing.so)
string(REPLACE "," ";" examples "${EXAMPLES}")
if(NOT examples)
    message(FATAL_ERROR "no examples named")
endif()
foreach(example ${examples})
    list(APPEND expected share/tarvelina/examples/${example}.tarvelina)
endforeach()
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tarvelina.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND test -x "${PREFIX}/bin/tarvelina" RESULT_VARIABLE not_executable)
if(not_executable)
    message(FATAL_ERROR "bin/tarvelina is not executable")
endif()

file(STRINGS "${PREFIX}/share/applications/org.tarvelina.Tarvelina.desktop" entry ENCODING UTF-8)
foreach(line "Name=Tarvelina" "Name[ru]=Тарвелина" "Exec=tarvelina %f" "Icon=tarvelina" "Type=Application"
             "MimeType=application/x-tarvelina;" "StartupWMClass=tarvelina")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the menu entry lacks ${line}")
    endif()
endforeach()
list(FILTER entry INCLUDE REGEX "^Categories=.*Graphics;")
if(NOT entry)
    message(FATAL_ERROR "the menu entry is not in the Graphics category")
endif()

file(STRINGS "${PREFIX}/share/mime/packages/org.tarvelina.Tarvelina.xml" mime REGEX "type=\"application/x-tarvelina\"|pattern=\"\\*\\.tarvelina\"")
list(LENGTH mime mime_lines)
if(NOT mime_lines EQUAL 2)
    message(FATAL_ERROR "the design files' type lacks its name or its pattern *.tarvelina")
endif()

# Every picture the installed README shows is installed beside it, and every file it links to.
file(STRINGS "${PREFIX}/share/doc/tarvelina/README.md" pictures REGEX "!\\[[^]]*\\]\\([^)]+\\)")
foreach(line ${pictures})
    string(REGEX REPLACE ".*!\\[[^]]*\\]\\(([^)]+)\\).*" "\\1" picture "${line}")
    if(NOT EXISTS "${PREFIX}/share/doc/tarvelina/${picture}")
        message(FATAL_ERROR "the README shows ${picture}, which is not installed")
    endif()
endforeach()
file(READ "${PREFIX}/share/doc/tarvelina/README.md" readme)
# Brackets would group a CMake list's items: where a link starts is marked otherwise.
string(REPLACE "](" "@@(" readme "${readme}")
string(REGEX MATCHALL "@@\\([^)# \n]+" links "${readme}")
foreach(link IN LISTS links)
    string(SUBSTRING "${link}" 3 -1 link)
    if(NOT link MATCHES "^[a-z]+:" AND NOT EXISTS "${PREFIX}/share/doc/tarvelina/${link}")
        message(FATAL_ERROR "the README links to ${link}, which is not installed")
    endif()
endforeach()

file(READ "${PREFIX}/share/icons/hicolor/48x48/apps/tarvelina.png" png LIMIT 8 HEX)
if(NOT png STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "the 48 x 48 icon is not a PNG file")
endif()
foreach(size 16 24 32 48 64 128 256)
    # The colour type in the PNG header: 6, colours with alpha, for a transparent ground.
    file(READ "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/tarvelina.png" type OFFSET 25 LIMIT 1 HEX)
    if(NOT type STREQUAL "06")
        message(FATAL_ERROR "the ${size} x ${size} icon has no alpha channel")
    endif()
endforeach()
file(STRINGS "${PREFIX}/share/icons/hicolor/scalable/apps/tarvelina.svg" svg REGEX "<polygon")
if(NOT svg)
    message(FATAL_ERROR "the scalable icon has no curve")
endif()
message(STATUS "installed as expected into ${PREFIX}")
