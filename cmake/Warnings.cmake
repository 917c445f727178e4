# Every target of the project builds warning-free with these.
function(orvex_set_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual>
        $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)
endfunction()
