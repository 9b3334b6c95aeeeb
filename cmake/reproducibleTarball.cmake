# SPDX-License-Identifier: MIT
# Run by CPack after it has packed the tarball and before it copies it out:
# packs the staged files again with GNU tar, so that two builds of one release
# give the same tarball, byte for byte, whoever packs them and wherever. Each
# CPack archive lists its files in the order the file system returns them and
# records the packing user, with no option for either (CMake 3.25 to 3.31).
# Here:
# - names are sorted, and owner and group are root, by number;
# - modes lose what the builder's umask took (directories 755, not 700);
# - every file is stamped with SOURCE_DATE_EPOCH or, packed without it, with
#   the release's time that CMakeLists.txt chose when configuring;
# - gzip records no name and no time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    set(epoch ${CPACK_RELEASE_EPOCH})
endif()

cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
    # Only the tarball is packed again; any other generator's file stays.
    if(NOT tarball MATCHES "\\.tar\\.gz$")
        continue()
    endif()
    execute_process(
        COMMAND tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
                "--mtime=@${epoch}" --mode=u+rwX,go+rX,go-w -C "${staging}" "${top}"
        COMMAND gzip -9 --no-name
        OUTPUT_FILE "${tarball}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
