# Test builds run under AddressSanitizer and UndefinedBehaviorSanitizer; the
# release build used for running and benchmarking does not.
if(ORVEX_SANITIZE)
    set(ORVEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${ORVEX_SANITIZER_FLAGS})
    add_link_options(${ORVEX_SANITIZER_FLAGS})
endif()
