# One switch for sanitizer builds; applied to every target so the JUCE modules are
# instrumented exactly like our own code.
if(ZORBANEL_SANITIZERS)
    add_compile_options(-fsanitize=${ZORBANEL_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${ZORBANEL_SANITIZERS})
endif()
