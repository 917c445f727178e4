# Lexers and parsers generated at build time from ANTLR 3 grammars by Debian's
# antlr3 tool, compiled as C against the ANTLR 3 C runtime. The generated files
# live in the build tree only.
#
#   orvex_add_grammar(<target> <grammar.g>)
#
# A grammar's token vocabulary (tokenVocab) is looked up beside the grammar.
#
# Run as a script (cmake -P), the file calls the tool itself: Debian's antlr3
# prints a "template error" warning for every optional template attribute that
# the C target leaves unset, on every run, while its output is sound; those
# lines are dropped and everything else the tool says is shown.

if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(
        COMMAND "${ANTLR3_TOOL}" -lib "${GRAMMAR_DIR}" -fo "${OUTPUT_DIR}" "${GRAMMAR}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    string(REGEX REPLACE "[^\n]*template error[^\n]*\n?" "" output "${output}")
    if(output)
        message("${output}")
    endif()
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "antlr3 failed on ${GRAMMAR}")
    endif()
    return()
endif()

find_program(ANTLR3_TOOL antlr3 REQUIRED)
find_path(ANTLR3C_INCLUDE_DIR antlr3.h REQUIRED)
find_library(ANTLR3C_LIBRARY antlr3c REQUIRED)
set(ORVEX_ANTLR_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(orvex_add_grammar target grammar)
    get_filename_component(name "${grammar}" NAME_WE)
    get_filename_component(grammar_dir "${grammar}" DIRECTORY)
    set(output_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}Grammar")
    set(sources "${output_dir}/${name}Lexer.c" "${output_dir}/${name}Parser.c")
    set(headers "${output_dir}/${name}Lexer.h" "${output_dir}/${name}Parser.h")
    file(GLOB vocabularies CONFIGURE_DEPENDS "${grammar_dir}/*.tokens")

    add_custom_command(
        OUTPUT ${sources} ${headers}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
        COMMAND "${CMAKE_COMMAND}" "-DANTLR3_TOOL=${ANTLR3_TOOL}" "-DGRAMMAR=${grammar}"
                "-DGRAMMAR_DIR=${grammar_dir}" "-DOUTPUT_DIR=${output_dir}" -P "${ORVEX_ANTLR_SCRIPT}"
        DEPENDS "${grammar}" ${vocabularies} "${ORVEX_ANTLR_SCRIPT}"
        COMMENT "Generating the ${name} lexer and parser"
        VERBATIM)

    # A target of its own, which stands on nothing: a tree that only reads the
    # sources (make lint) generates the parser without building the libraries
    # under ${target}.
    add_custom_target(${target}_grammar DEPENDS ${sources} ${headers})
    add_dependencies(${target} ${target}_grammar)
    target_sources(${target} PRIVATE ${sources} ${headers})
    target_include_directories(${target} PRIVATE "${output_dir}" "${ANTLR3C_INCLUDE_DIR}")
    target_link_libraries(${target} PUBLIC "${ANTLR3C_LIBRARY}")
    # Generated code: its warnings are the tool's, not ours.
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-w")
endfunction()
