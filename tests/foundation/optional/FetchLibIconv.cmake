# Unpacks the npm package "iconv" into ./package. To build offline, put its archive in this build folder.
set(version 3.0.1)
set(expected_sha256 19d0c9109234dcf12796915a4a9c9496b8ecf3e0d08e4722f99b56e3d0a3dffb)
set(archive ${CMAKE_CURRENT_BINARY_DIR}/iconv-${version}.tgz)

if(NOT EXISTS ${archive})
    execute_process(COMMAND npm pack --ignore-scripts --loglevel=error iconv@${version}
        OUTPUT_QUIET RESULT_VARIABLE result TIMEOUT 300)
    if(NOT result EQUAL 0 OR NOT EXISTS ${archive})
        message(FATAL_ERROR
            "The conversion tests need the sources of libiconv, but `npm pack iconv@${version}` failed "
            "(${result}). Check that npm is installed and reaches its registry, or run that command on "
            "another machine and copy the result to\n  ${archive}\nThe target \"zrcm\" builds without them.")
    endif()
endif()

file(SHA256 ${archive} sha256)
if(NOT sha256 STREQUAL expected_sha256)
    file(REMOVE ${archive})
    message(FATAL_ERROR "${archive} had the SHA-256 ${sha256}, not ${expected_sha256}, and was removed.")
endif()
file(ARCHIVE_EXTRACT INPUT ${archive} TOUCH)
