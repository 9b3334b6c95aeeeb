# SPDX-License-Identifier: MIT
# Run by CPack after it has staged the files and before it packs them, so
# that two builds of one release give the same tarball, byte for byte:
# - every file is stamped with SOURCE_DATE_EPOCH, or, packed without it,
#   with the release's time that CMakeLists.txt chose when configuring
#   (CPack also leaves the gzip header's time out);
# - directories get mode 755, where the builder's umask may have left 700.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RELEASE_EPOCH})
endif()

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
        file(CHMOD "${entry}" PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
