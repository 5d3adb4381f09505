# How everything in this build is compiled and where it goes.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# All of the library ends up in one shared object, which shows nothing but its exports.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Exceptions and traces name their source file; the builder's folders stay out of the binary.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(WIN32)
    # The DLL is a single file that imports only what Windows itself provides.
    add_link_options(-static)
endif()

if(ZRCM_SANITIZERS)
    add_compile_options(-fsanitize=${ZRCM_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZRCM_SANITIZERS})
endif()

set(ZRCM_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    # Members left out of a designated initialiser are meant to take their defaults.
    -Wno-missing-field-initializers
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override>
    # GCC 12 sees overlapping copies in correct std::string code.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
)

find_package(Threads REQUIRED)
