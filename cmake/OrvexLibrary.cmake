# One library target per subsystem. Sources are collected from the folders the
# subsystem owns, so adding a class means adding its files, nothing more.
#
#   orvex_add_library(<target> [FOLDERS <folder>...] [FILES <file>...]
#                     [DEPENDS <target>...] [PACKAGES <lib>...])
#
# FILES names single files of a folder that holds more than the target: a
# tool's library beside the program's own main file.
function(orvex_add_library target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;FILES;DEPENDS;PACKAGES" ${ARGN})
    set(sources ${ARG_FILES})
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB folder_sources CONFIGURE_DEPENDS
            "${folder}/*.cpp" "${folder}/*.c" "${folder}/*.h")
        list(APPEND sources ${folder_sources})
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
    if(NOT compiled)
        # Header-only so far.
        add_library(${target} INTERFACE ${sources})
        target_include_directories(${target} INTERFACE
            "${PROJECT_SOURCE_DIR}/Source"
            "${PROJECT_SOURCE_DIR}/Source/Common")
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${ARG_PACKAGES})
        set_target_properties(${target} PROPERTIES ORVEX_DEPENDS "${ARG_DEPENDS}")
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC
        "${PROJECT_SOURCE_DIR}/Source"
        "${PROJECT_SOURCE_DIR}/Source/Common")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
    set_target_properties(${target} PROPERTIES ORVEX_DEPENDS "${ARG_DEPENDS}")
    orvex_set_warnings(${target})
endfunction()

# The subsystem libraries `libraries` stand on, themselves included, deepest last.
function(orvex_collect_subsystems out)
    set(result)
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending library)
        if(library IN_LIST result)
            continue()
        endif()
        list(APPEND result ${library})
        get_target_property(depends ${library} ORVEX_DEPENDS)
        if(depends)
            list(APPEND pending ${depends})
        endif()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links a program or module to subsystem libraries with every object file kept:
# classes register themselves with the object registry from static initialisers
# in their own source files, which a plain static link would drop as unused.
function(orvex_link_subsystems target)
    orvex_collect_subsystems(libraries ${ARGN})
    set(whole)
    foreach(library IN LISTS libraries)
        get_target_property(type ${library} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND whole "$<TARGET_FILE:${library}>")
        endif()
    endforeach()
    target_link_libraries(${target} PRIVATE ${ARGN})
    if(whole)
        # Link options come before the libraries on the command line, so the
        # archives are taken whole first and their later plain mention adds nothing.
        target_link_options(${target} PRIVATE
            "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
    endif()
endfunction()

# One GoogleTest executable per subsystem, built from the test folders that
# mirror the subsystem's source folders, on the test-support library (Tests/Support).
#
#   orvex_add_tests(<target> FOLDERS <folder>... [DEPENDS <target>...]
#                   [THREADED] [REALTIME_CALLS] [PREFERENCES_FOLDER]
#                   [LAUNCHER <command>...] [SHARDS <count>]
#                   [WINDOW_MANAGER_TESTS <filter>])
#
# THREADED: the program's tests start threads; its CTest entry carries the label
# "threads", and ThreadSanitizer runs it (any other program fails a test that
# starts a thread). REALTIME_CALLS: the program watches the audio path with the
# real-time call counters. PREFERENCES_FOLDER: the program's plug-in cores keep
# their Preferences folder in a temporary folder. LAUNCHER: the command that
# starts the program (with the program's arguments after it), for a program
# that needs an X display of its own; every other program runs without one, so
# a developer's display never shows or changes what the tests draw. SHARDS:
# the program's tests are dealt out to that many CTest entries
# (<target>_<n>of<count>, through GoogleTest's sharding), so that a program
# that runs far longer than the others keeps every core busy under ctest -j;
# its shards start before the other programs, so none is left running alone
# at the end. WINDOW_MANAGER_TESTS: the tests that GoogleTest's filter picks
# run once more, after the LAUNCHER, under the window manager openbox
# (scripts/with-openbox), as a CTest entry of their own, <target>_openbox,
# with the label "wm"; they are those whose behaviour the window manager
# changes, so the whole program does not run twice.
function(orvex_add_tests target)
    cmake_parse_arguments(ARG "THREADED;REALTIME_CALLS;PREFERENCES_FOLDER" "SHARDS;WINDOW_MANAGER_TESTS"
        "FOLDERS;DEPENDS;LAUNCHER" ${ARGN})
    set(sources)
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB folder_sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
        list(APPEND sources ${folder_sources})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/Tests")
    orvex_link_subsystems(${target} ${ARG_DEPENDS})
    if(ARG_THREADED)
        target_link_libraries(${target} PRIVATE orvex_threaded_test_main)
        add_dependencies(orvex_threaded_tests ${target})
    else()
        target_link_libraries(${target} PRIVATE orvex_test_main)
    endif()
    if(ARG_REALTIME_CALLS)
        target_link_libraries(${target} PRIVATE orvex_realtime_calls orvex_test_realtime_scopes)
    endif()
    if(ARG_PREFERENCES_FOLDER)
        target_link_libraries(${target} PRIVATE orvex_test_preferences_folder)
    endif()
    target_link_libraries(${target} PRIVATE orvex_test_support)
    orvex_set_warnings(${target})
    # One CTest entry per executable (or per shard): a process per test case
    # would spend most of the run starting sanitized programs.
    if(ARG_SHARDS)
        set(tests)
        foreach(shard RANGE 1 ${ARG_SHARDS})
            set(test ${target}_${shard}of${ARG_SHARDS})
            math(EXPR index "${shard} - 1")
            add_test(NAME ${test} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${target}> --gtest_color=no
                WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${index}")
            list(APPEND tests ${test})
        endforeach()
        set_tests_properties(${tests} PROPERTIES COST 1000)
    else()
        add_test(NAME ${target} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${target}> --gtest_color=no
            WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
        set(tests ${target})
    endif()
    set_tests_properties(${tests} PROPERTIES TIMEOUT 900)
    if(ARG_LAUNCHER)
        set_tests_properties(${tests} PROPERTIES SKIP_RETURN_CODE 77)
    else()
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "DISPLAY=")
    endif()
    if(ARG_THREADED)
        set_tests_properties(${tests} PROPERTIES LABELS threads)
    endif()
    if(ARG_WINDOW_MANAGER_TESTS)
        set(test ${target}_openbox)
        add_test(NAME ${test} COMMAND ${ARG_LAUNCHER} "${PROJECT_SOURCE_DIR}/scripts/with-openbox"
            $<TARGET_FILE:${target}> --gtest_color=no "--gtest_filter=${ARG_WINDOW_MANAGER_TESTS}"
            WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
        set_tests_properties(${test} PROPERTIES LABELS wm TIMEOUT 900 SKIP_RETURN_CODE 77 COST 1000)
        list(APPEND tests ${test})
    endif()
    # The software renderer (Mesa's llvmpipe) rasterises on the calling thread
    # in every entry, and in every program an entry starts: a 3-D view can be
    # drawn by any program that links the OpenGL service, opens the plug-in
    # module or starts zqhost, and a program added later must not depend on
    # being listed. Its own worker threads hand frames over with futexes that
    # ThreadSanitizer cannot follow, so it reports races inside the
    # uninstrumented renderer; the small test scenes gain nothing from them on
    # two cores, where they only compete with the tests' own threads. Turning
    # them off, rather than suppressing reports from the renderer's library,
    # keeps every report whose stack passes through our own drawing code.
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "LP_NUM_THREADS=0")
endfunction()
