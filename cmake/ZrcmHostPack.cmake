# Sets ZRCM_HOST_PACK to a zrcm-pack that runs on the building machine. A cross-build makes one with the
# machine's own compiler, so that building needs no emulator.

if(NOT CMAKE_CROSSCOMPILING)
    set(ZRCM_HOST_PACK zrcm-pack)
    return()
endif()

include(ExternalProject)
set(ZRCM_HOST_PACK ${PROJECT_BINARY_DIR}/host/bin/zrcm-pack)
ExternalProject_Add(host_pack
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/host
    CMAKE_ARGS -DZRCM_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build . --target zrcm-pack
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${ZRCM_HOST_PACK}
    INSTALL_COMMAND "")
