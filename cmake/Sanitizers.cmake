# Test builds run under AddressSanitizer and UndefinedBehaviorSanitizer; the
# release build used for running and benchmarking does not. The threaded code
# also runs under ThreadSanitizer, in a build of its own (the two cannot mix).
option(ORVEX_TSAN "Build with ThreadSanitizer" OFF)
if(ORVEX_SANITIZE AND ORVEX_TSAN)
    message(FATAL_ERROR "ORVEX_SANITIZE and ORVEX_TSAN exclude each other: use two build trees")
endif()

if(ORVEX_SANITIZE)
    set(ORVEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(ORVEX_TSAN)
    set(ORVEX_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ORVEX_SANITIZER_FLAGS)
    add_compile_options(${ORVEX_SANITIZER_FLAGS})
    add_link_options(${ORVEX_SANITIZER_FLAGS})
endif()
