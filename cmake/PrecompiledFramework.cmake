# Parsing the framework's headers takes most of the time of compiling one of our sources, so each
# target parses them once, into a precompiled header, instead of once per source.
set(zorbanel_framework_headers
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_formats/juce_audio_formats.h>)

# The framework's own module sources configure its headers before including them, so they are
# compiled as they are.
file(GLOB zorbanel_framework_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")

# zorbanel_precompile_framework(target [extra headers...])
function(zorbanel_precompile_framework target)
    target_precompile_headers(${target} PRIVATE ${zorbanel_framework_headers} ${ARGN})
    set_source_files_properties(${zorbanel_framework_module_sources}
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
