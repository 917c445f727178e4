# The services of the desktop platform layer (GUI-PLATFORM.md) are shared
# libraries, one per service folder, as the system frameworks they stand in
# for: the host and every module loaded into it meet one object runtime, one
# set of classes, one run loop per thread and one record of what was shown.
# A service links only other services and system libraries, never a static
# library of the tree, so nothing is defined twice in a process.
#
#   orvex_add_desktop_service(<target> FOLDER <folder>
#                             [DEPENDS <service>...] [PACKAGES <lib>...])
function(orvex_add_desktop_service target)
    cmake_parse_arguments(ARG "" "FOLDER" "DEPENDS;PACKAGES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.cpp" "${ARG_FOLDER}/*.h")
    add_library(${target} SHARED ${sources})
    target_include_directories(${target} PUBLIC
        "${PROJECT_SOURCE_DIR}/Source"
        "${PROJECT_SOURCE_DIR}/Source/Common")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_PACKAGES})
    # clang leaves a sanitized shared library's runtime calls to the program
    # that loads it, so the fuzz build cannot ask for every symbol here.
    if(NOT ORVEX_FUZZ)
        target_link_options(${target} PRIVATE "LINKER:--no-undefined")
    endif()
    set_target_properties(${target} PROPERTIES ORVEX_DEPENDS "${ARG_DEPENDS}")
    orvex_set_warnings(${target})
endfunction()

# The headers of a system library without the library: a target that builds
# against `library`'s include folders, compile options and definitions but
# does not link it. The desktop services open their system libraries at run
# time (Platform/Loading), so only their headers take part in the build. The
# folders are system include folders: our warnings are not the headers' to
# meet (GLib's macros cast the old way).
#
#   orvex_add_system_headers(<target> <library>)
function(orvex_add_system_headers target library)
    add_library(${target} INTERFACE)
    foreach(property IN ITEMS INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
        get_target_property(value ${library} ${property})
        if(value)
            set_property(TARGET ${target} PROPERTY ${property} "${value}")
        endif()
    endforeach()
    get_target_property(folders ${library} INTERFACE_INCLUDE_DIRECTORIES)
    if(folders)
        set_property(TARGET ${target} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${folders}")
    endif()
endfunction()
