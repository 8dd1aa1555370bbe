# Finds Debian's libattr (package libattr1-dev, or libattr1-dev:ARCH when cross-building)
# and defines the imported target Attr::Attr.
find_path(Attr_INCLUDE_DIR NAMES attr/libattr.h)
find_library(Attr_LIBRARY NAMES attr)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Attr REQUIRED_VARS Attr_LIBRARY Attr_INCLUDE_DIR)
if(Attr_FOUND AND NOT TARGET Attr::Attr)
    add_library(Attr::Attr UNKNOWN IMPORTED)
    set_target_properties(Attr::Attr PROPERTIES
        IMPORTED_LOCATION "${Attr_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${Attr_INCLUDE_DIR}")
endif()
mark_as_advanced(Attr_INCLUDE_DIR Attr_LIBRARY)
