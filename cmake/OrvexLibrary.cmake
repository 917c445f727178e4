# One library target per subsystem. Sources are collected from the folders the
# subsystem owns, so adding a class means adding its files, nothing more.
#
#   orvex_add_library(<target> FOLDERS <folder>... [DEPENDS <target>...] [PACKAGES <lib>...])
function(orvex_add_library target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS;PACKAGES" ${ARGN})
    set(sources)
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB folder_sources CONFIGURE_DEPENDS
            "${folder}/*.cpp" "${folder}/*.c" "${folder}/*.h")
        list(APPEND sources ${folder_sources})
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
    if(NOT compiled)
        # Header-only so far.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE
            "${PROJECT_SOURCE_DIR}/Source"
            "${PROJECT_SOURCE_DIR}/Source/Common")
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${ARG_PACKAGES})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC
        "${PROJECT_SOURCE_DIR}/Source"
        "${PROJECT_SOURCE_DIR}/Source/Common")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
    orvex_set_warnings(${target})
endfunction()

# One GoogleTest executable per subsystem, built from the test folders that
# mirror the subsystem's source folders.
#
#   orvex_add_tests(<target> FOLDERS <folder>... DEPENDS <target>...)
function(orvex_add_tests target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
    set(sources)
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB folder_sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
        list(APPEND sources ${folder_sources})
    endforeach()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/Tests")
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
    orvex_set_warnings(${target})
    gtest_discover_tests(${target}
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 120)
endfunction()
