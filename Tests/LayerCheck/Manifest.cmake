# A tree of two layers for the layer check to judge: "low" and "high" over it,
# each with its test program. Low.h reaches up into "high" and into a header
# of no target; the low test helper reaches up through a helper of the high
# tests. Everything else stays within what its target links.
get_filename_component(LAYER_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}" REALPATH)
set(LAYER_BINARY_ROOT "${LAYER_SOURCE_ROOT}/Build")
set(LAYER_TARGETS low high low_tests high_tests)
set(LAYER_UNLINKABLE low_tests high_tests)
set(LAYER_SOURCES_low "${LAYER_SOURCE_ROOT}/Low/Low.h")
set(LAYER_SOURCES_high "${LAYER_SOURCE_ROOT}/High/High.h")
set(LAYER_SOURCES_low_tests "${LAYER_SOURCE_ROOT}/Low/LowTests.h")
set(LAYER_SOURCES_high_tests "${LAYER_SOURCE_ROOT}/High/HighTests.h")
set(LAYER_LINKS_low low)
set(LAYER_LINKS_high high low)
set(LAYER_LINKS_low_tests low_tests low)
set(LAYER_LINKS_high_tests high_tests high low)
foreach(target IN LISTS LAYER_TARGETS)
    set(LAYER_INCLUDES_${target} "${LAYER_SOURCE_ROOT}")
endforeach()
set(LAYER_ALL_INCLUDES "${LAYER_SOURCE_ROOT}")
