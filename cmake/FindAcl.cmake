# Finds Debian's libacl (package libacl1-dev, or libacl1-dev:ARCH when cross-building)
# and defines the imported target Acl::Acl.
find_path(Acl_INCLUDE_DIR NAMES sys/acl.h acl/libacl.h)
find_library(Acl_LIBRARY NAMES acl)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Acl REQUIRED_VARS Acl_LIBRARY Acl_INCLUDE_DIR)
if(Acl_FOUND AND NOT TARGET Acl::Acl)
    add_library(Acl::Acl UNKNOWN IMPORTED)
    set_target_properties(Acl::Acl PROPERTIES
        IMPORTED_LOCATION "${Acl_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${Acl_INCLUDE_DIR}")
endif()
mark_as_advanced(Acl_INCLUDE_DIR Acl_LIBRARY)
