# A whole tree compiles in a fraction of the time when each target's sources
# compile in batches (one translation unit per batch): the common headers are
# read and their inline code instrumented once a batch, not once a file. The
# sources are written for it: a file's own helpers have names of their own.
# Off, every file compiles alone, as a developer may want while working on one.
option(ORVEX_UNITY_BUILD "Compile each target's sources in batches" ON)
set(ORVEX_UNITY_BATCH_SIZE 16 CACHE STRING "Source files a batch of the unity build holds")

if(ORVEX_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORVEX_UNITY_BATCH_SIZE})
    # In a batch every source file is an included one, so GCC takes a test
    # fixture in a file's anonymous namespace for one of a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>")
    endif()
endif()

# The test programs link every subsystem whole, with debug information and
# sanitizer runtimes: GNU ld spends longer on that than the compiler on most
# batches. mold (or else gold) links the same objects many times faster.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=mold" ORVEX_LINKER_MOLD)
if(ORVEX_LINKER_MOLD)
    add_link_options(-fuse-ld=mold)
else()
    check_linker_flag(CXX "-fuse-ld=gold" ORVEX_LINKER_GOLD)
    if(ORVEX_LINKER_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()

# A compiler cache, where the machine has one, makes a rebuild of an unchanged
# batch a copy.
find_program(ORVEX_CCACHE ccache)
if(ORVEX_CCACHE)
    foreach(language C CXX)
        if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
            set(CMAKE_${language}_COMPILER_LAUNCHER "${ORVEX_CCACHE}")
        endif()
    endforeach()
endif()
