# Fills LEGAL/Libraries with the licence notices that LEGAL/Libraries.txt
# names: each row "library notice.txt package" takes the package's own
# /usr/share/doc/PACKAGE/copyright, and every licence a notice refers to in
# /usr/share/common-licenses is copied beside them. The texts are the
# packages' own, copied unchanged from the machine that builds the module.
# Usage: cmake -DLEGAL=<folder> -P CopyLicenceNotices.cmake
file(STRINGS "${LEGAL}/Libraries.txt" rows)
set(notices "")
foreach(row IN LISTS rows)
    if(row MATCHES "^[^ ]+ +([^ ]+\\.txt) +([^ ]+)$")
        set(notice "${CMAKE_MATCH_1}")
        set(copyright "/usr/share/doc/${CMAKE_MATCH_2}/copyright")
        if(NOT EXISTS "${copyright}")
            message(FATAL_ERROR "No licence notice for ${notice}: ${copyright} is missing")
        endif()
        configure_file("${copyright}" "${LEGAL}/Libraries/${notice}" COPYONLY)
        list(APPEND notices "${LEGAL}/Libraries/${notice}")
    endif()
endforeach()
list(REMOVE_DUPLICATES notices)
foreach(notice IN LISTS notices)
    file(READ "${notice}" text)
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+_.-]*[A-Za-z0-9+_-]" references "${text}")
    foreach(reference IN LISTS references)
        get_filename_component(licence "${reference}" NAME)
        # Some notices name a licence by its SPDX version ("GPL-2.0") where
        # Debian's file drops the ".0" ("GPL-2"): the text is the same, kept
        # under the name the notice gives.
        set(source "${reference}")
        if(NOT EXISTS "${source}")
            string(REGEX REPLACE "\\.0$" "" source "${reference}")
        endif()
        if(NOT EXISTS "${source}")
            message(FATAL_ERROR "${notice} refers to ${reference}, which is missing")
        endif()
        configure_file("${source}" "${LEGAL}/Libraries/common-licenses/${licence}" COPYONLY)
    endforeach()
endforeach()
