# The kinds of target in this project. Each function takes a name and these lists:
#   SOURCES        files for every platform
#   POSIX_SOURCES  files for the POSIX back end only
#   WIN32_SOURCES  files for the Windows back end only
#   USES           targets it is built on

set(ZRCM_ISOLATE ${PROJECT_SOURCE_DIR}/tests/support/isolate)
set(ZRCM_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)

# Put before a program of this build, runs it in a private network (and under Wine if need be).
set(ZRCM_LAUNCHER ${ZRCM_ISOLATE})
if(WIN32)
    list(APPEND ZRCM_LAUNCHER --wine ${ZRCM_WINE_PREFIX})
endif()

function(zrcm_configure_target name)
    cmake_parse_arguments(arg "" "" "SOURCES;POSIX_SOURCES;WIN32_SOURCES;USES" ${ARGN})
    target_sources(${name} PRIVATE ${arg_SOURCES})
    if(WIN32)
        target_sources(${name} PRIVATE ${arg_WIN32_SOURCES})
    else()
        target_sources(${name} PRIVATE ${arg_POSIX_SOURCES})
    endif()
    target_link_libraries(${name} PUBLIC ${arg_USES})
    target_compile_options(${name} PRIVATE ${ZRCM_WARNINGS})
endfunction()

# One folder of src/.
function(zrcm_add_library name)
    add_library(${name} STATIC)
    zrcm_configure_target(${name} ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Test code finds "support/..." and, through ZRCM_SOURCE_DIR, the files of the source tree. It is not
# optimised, because compiling it would take far longer than running it.
function(zrcm_configure_test_code name)
    zrcm_configure_target(${name} ${ARGN})
    target_link_libraries(${name} PUBLIC GTest::gmock)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE ZRCM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE -O0 $<$<BOOL:${WIN32}>:-Wa,-mbig-obj>)
endfunction()

# Code that several test programs share.
function(zrcm_add_test_library name)
    add_library(${name} STATIC)
    zrcm_configure_test_code(${name} ${ARGN})
endfunction()

# Registers a run of one of this build's programs with CTest. A skipped test counts as failed.
function(zrcm_add_test_run name program)
    add_test(NAME ${name} COMMAND ${ZRCM_LAUNCHER} $<TARGET_FILE:${program}> ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    if(WIN32)
        add_dependencies(${program} wine_prefix)
    endif()
endfunction()

# A GoogleTest program.
function(zrcm_add_test name)
    add_executable(${name})
    zrcm_configure_test_code(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    zrcm_add_test_run(${name} ${name})
endfunction()

# A program <name>_fuzz around LLVMFuzzerTestOneInput. The fuzz preset links it with libFuzzer; every
# other build makes it a test that replays tests/fuzz/corpus/<name>/.
function(zrcm_add_fuzzer name)
    add_executable(${name}_fuzz)
    zrcm_configure_test_code(${name}_fuzz ${ARGN})
    if(ZRCM_BUILD_FUZZERS)
        target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzzers ${name}_fuzz)
    else()
        target_link_libraries(${name}_fuzz PRIVATE zrcm_fuzz_replay)
        zrcm_add_test_run(${name}_corpus ${name}_fuzz ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    endif()
endfunction()

# A program <name>_bench, built only for the target "benchmarks".
function(zrcm_add_benchmark name)
    add_executable(${name}_bench EXCLUDE_FROM_ALL)
    zrcm_configure_target(${name}_bench ${ARGN})
    target_link_libraries(${name}_bench PRIVATE benchmark::benchmark)
    add_dependencies(benchmarks ${name}_bench)
endfunction()
