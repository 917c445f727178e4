# Fuzz targets (ORVEX_FUZZ): libFuzzer programs in Fuzz/, built with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer. Every library gets the
# fuzzer's coverage instrumentation; only the fuzz targets link its main. The
# option is for a build tree of its own (`make fuzz`), never the normal build.
option(ORVEX_FUZZ "Build the libFuzzer targets in Fuzz/ (needs clang)" OFF)
# Without clang the fuzz targets cannot link (libFuzzer brings their main), but
# their sources still compile with any compiler: the release build in CI does
# so, so that they cannot rot between runs of `make fuzz`.
option(ORVEX_BUILD_FUZZ_SOURCES "Compile the fuzz targets' sources without linking them" OFF)

if(ORVEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ORVEX_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    if(ORVEX_SANITIZE OR ORVEX_TSAN)
        message(FATAL_ERROR "ORVEX_FUZZ brings its own sanitizers: leave ORVEX_SANITIZE and ORVEX_TSAN off")
    endif()
    set(ORVEX_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_compile_options(-fsanitize=fuzzer-no-link ${ORVEX_FUZZ_SANITIZERS} -fno-omit-frame-pointer)
    add_link_options(${ORVEX_FUZZ_SANITIZERS})
endif()

# The entry points that the fuzz targets and the regression test replaying
# their findings share: one library, made by whichever of the two comes first.
function(orvex_add_fuzz_entries)
    if(NOT TARGET orvex_fuzz_entries)
        orvex_add_library(orvex_fuzz_entries
            FOLDERS "${PROJECT_SOURCE_DIR}/Fuzz/Entries"
            DEPENDS orvex_math orvex_skinengine orvex_plugin orvex_plugin_editor quillon_eq rtas_adapter rtas_host)
        target_include_directories(orvex_fuzz_entries PUBLIC "${PROJECT_SOURCE_DIR}")
        # The editor entry's data folder takes the product's model files from
        # the source tree.
        target_compile_definitions(orvex_fuzz_entries PRIVATE
            ORVEX_FUZZ_PRODUCT_DATA_FOLDER="${PROJECT_SOURCE_DIR}/Data/ZuroravoQuillon data")
    endif()
endfunction()
