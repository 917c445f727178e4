# Every target of the project builds warning-free with these. ORVEX_WERROR
# makes any warning an error: `make test` (and so CI) turns it on, so a
# warning cannot land unseen.
option(ORVEX_WERROR "Treat compiler warnings as errors" OFF)

set(ORVEX_COMMON_WARNINGS -Wall -Wextra -Wshadow -Wdouble-promotion -Wfloat-conversion -Wformat=2)
set(ORVEX_CXX_WARNINGS ${ORVEX_COMMON_WARNINGS} -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)

function(orvex_set_warnings target)
    target_compile_options(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:${ORVEX_CXX_WARNINGS}>"
        "$<$<COMPILE_LANGUAGE:C>:${ORVEX_COMMON_WARNINGS}>")
    if(ORVEX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# -Wconversion on top, for targets whose arithmetic is checked that closely.
# It applies to the targets' own sources; their headers are compiled into
# other targets without it.
function(orvex_add_conversion_warnings)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -Wconversion)
    endforeach()
endfunction()
