# Every JUCE configuration flag lives here, on one INTERFACE target, so the shared code and
# everything that links it see the same module configuration.
set(ZORBANEL_LV2_URI "https://brindlecap.audio/plugins/zorbanel")

add_library(zorbanel_juce_settings INTERFACE)

# Consumers of the shared code include module headers without recompiling the modules. They are
# system headers to our sources: the framework's own warnings are not ours to fail on.
target_include_directories(zorbanel_juce_settings SYSTEM INTERFACE /usr/share/juce/modules)

target_compile_definitions(zorbanel_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Symbols shared by the shared code and its consumers must agree on these module settings.
function(zorbanel_use_shared_code target)
    target_link_libraries(${target} PRIVATE Zorbanel)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Zorbanel,INTERFACE_COMPILE_DEFINITIONS>)
    zorbanel_precompile_framework(${target})
endfunction()

# Debian's framework decodes images with the system's libjpeg and libpng. A Windows build takes
# them from the prefix scripts/build-windows-libraries.sh fills, with MinGW's zlib.
if(WIN32)
    set(ZORBANEL_WINDOWS_LIBRARIES "" CACHE PATH "Prefix holding libjpeg and libpng built for Windows")
    if(NOT EXISTS "${ZORBANEL_WINDOWS_LIBRARIES}/lib/libpng16.a")
        message(FATAL_ERROR "ZORBANEL_WINDOWS_LIBRARIES must name the prefix scripts/build-windows-libraries.sh wrote")
    endif()
    target_include_directories(zorbanel_juce_settings SYSTEM INTERFACE "${ZORBANEL_WINDOWS_LIBRARIES}/include")
    target_link_libraries(zorbanel_juce_settings INTERFACE
        "${ZORBANEL_WINDOWS_LIBRARIES}/lib/libjpeg.a"
        "${ZORBANEL_WINDOWS_LIBRARIES}/lib/libpng16.a"
        z)
endif()
