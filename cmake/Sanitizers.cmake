# Test builds run under AddressSanitizer and UndefinedBehaviorSanitizer; the
# release build used for running and benchmarking does not. The threaded code
# also runs under ThreadSanitizer, in a build of its own (the two cannot mix).
option(ORVEX_TSAN "Build with ThreadSanitizer" OFF)
if(ORVEX_SANITIZE AND ORVEX_TSAN)
    message(FATAL_ERROR "ORVEX_SANITIZE and ORVEX_TSAN exclude each other: use two build trees")
endif()

if(ORVEX_SANITIZE)
    set(ORVEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    # GCC's instrumentation makes temporaries of its own ("iftmp") that its
    # flow analysis then reports as maybe uninitialised; the release build,
    # which has no instrumentation, keeps the warning on our code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
elseif(ORVEX_TSAN)
    set(ORVEX_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ORVEX_SANITIZER_FLAGS)
    add_compile_options(${ORVEX_SANITIZER_FLAGS})
    add_link_options(${ORVEX_SANITIZER_FLAGS})
endif()
