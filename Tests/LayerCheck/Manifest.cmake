# A tree of two levels for the layer check to judge: "low" and "high" over it,
# each with its test program, and "upward", "top" and "stray" beside them.
# Low.h reaches up into "high" and into a header of no target; the low test
# helper reaches up through a helper of the high tests; "upward" links the
# level above its own; "top" includes a header of "low", which it reaches
# only through "high", and its lane forbids "low"; "stray" is on no level. The high test helper includes
# "low" only through "high" too, as the tests' level allows. Everything else
# stays within what its target links.
get_filename_component(LAYER_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}" REALPATH)
set(LAYER_BINARY_ROOT "${LAYER_SOURCE_ROOT}/Build")
set(LAYER_LEVELS_FILE "${LAYER_SOURCE_ROOT}/Levels.cmake")
set(LAYER_TARGETS low high low_tests high_tests upward top stray)
set(LAYER_UNLINKABLE low_tests high_tests)
set(LAYER_SOURCES_low "${LAYER_SOURCE_ROOT}/Low/Low.h")
set(LAYER_SOURCES_high "${LAYER_SOURCE_ROOT}/High/High.h")
set(LAYER_SOURCES_low_tests "${LAYER_SOURCE_ROOT}/Low/LowTests.h")
set(LAYER_SOURCES_high_tests "${LAYER_SOURCE_ROOT}/High/HighTests.h")
set(LAYER_SOURCES_upward "${LAYER_SOURCE_ROOT}/Low/Upward.h")
set(LAYER_SOURCES_top "${LAYER_SOURCE_ROOT}/Top/Top.h")
set(LAYER_SOURCES_stray "${LAYER_SOURCE_ROOT}/Stray/Stray.h")
set(LAYER_DIRECT_low low)
set(LAYER_DIRECT_high high low)
set(LAYER_DIRECT_low_tests low_tests low)
set(LAYER_DIRECT_high_tests high_tests high)
set(LAYER_DIRECT_upward upward high)
set(LAYER_DIRECT_top top high)
set(LAYER_DIRECT_stray stray)
set(LAYER_LINKS_low low)
set(LAYER_LINKS_high high low)
set(LAYER_LINKS_low_tests low_tests low)
set(LAYER_LINKS_high_tests high_tests high low)
set(LAYER_LINKS_upward upward high low)
set(LAYER_LINKS_top top high low)
set(LAYER_LINKS_stray stray)
foreach(target IN LISTS LAYER_TARGETS)
    set(LAYER_INCLUDES_${target} "${LAYER_SOURCE_ROOT}")
    set(LAYER_DEFINED_IN_${target} "${LAYER_SOURCE_ROOT}")
endforeach()
set(LAYER_DEFINED_IN_low_tests "${LAYER_SOURCE_ROOT}/Tests")
set(LAYER_DEFINED_IN_high_tests "${LAYER_SOURCE_ROOT}/Tests")
set(LAYER_ALL_INCLUDES "${LAYER_SOURCE_ROOT}")
