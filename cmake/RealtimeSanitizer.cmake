# LLVM's RealtimeSanitizer reports every allocation, lock and system call made inside a stretch
# marked real-time (tools/realtime/RealtimeStretch.h), with its stack. The framework's headers do
# not compile with the clang that ships it, so its runtime is linked by hand into copies of the
# release test programs, made from the same objects: the stage costs links, not a build.
if(NOT ZORBANEL_RTSAN_RUNTIME)
    file(GLOB zorbanel_rtsan_candidates /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.rtsan-x86_64.a)
    # The newest LLVM's; without any, the stage's programs are not defined.
    list(SORT zorbanel_rtsan_candidates COMPARE NATURAL ORDER DESCENDING)
    list(POP_FRONT zorbanel_rtsan_candidates zorbanel_rtsan_found)
    set(ZORBANEL_RTSAN_RUNTIME "${zorbanel_rtsan_found}" CACHE FILEPATH
        "LLVM's RealtimeSanitizer runtime (libclang_rt.rtsan-x86_64.a) for the real-time sanitizer stage")
endif()

# Built only on demand, by the stage in scripts/test.sh.
add_custom_target(realtime_sanitizer_programs)

# zorbanel_realtime_sanitized(target): adds <target>_rtsan, the target's own objects and link
# libraries linked with the runtime. Call it once the target's link libraries are all given.
function(zorbanel_realtime_sanitized target)
    if(NOT ZORBANEL_RTSAN_RUNTIME OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING
       OR ZORBANEL_SANITIZERS)
        return()
    endif()

    set(copy ${target}_rtsan)
    add_executable(${copy} EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${target}>)
    # After the original, and so after whatever it needs built first (the plug-ins it hosts).
    add_dependencies(${copy} ${target})
    add_dependencies(realtime_sanitizer_programs ${copy})

    # Link-only: the framework's module targets would otherwise compile their sources again.
    get_target_property(libraries ${target} LINK_LIBRARIES)
    list(TRANSFORM libraries REPLACE "(.+)" "$<LINK_ONLY:\\1>")
    target_link_libraries(${copy} PRIVATE ${libraries})

    # The original's link options as they end up, read when the build is generated: a shipped
    # binary's objects hold intermediate code only, which its link-time optimisation (set up after
    # this call) must also compile for the copy.
    set_property(TARGET ${copy} PROPERTY LINK_OPTIONS "$<TARGET_PROPERTY:${target},LINK_OPTIONS>")

    # The whole runtime, so its interceptors replace the C library's calls; exported, so a
    # plug-in loaded with dlopen calls them too.
    target_link_options(${copy} PRIVATE
        -Wl,--whole-archive "${ZORBANEL_RTSAN_RUNTIME}" -Wl,--no-whole-archive -Wl,--export-dynamic)
    set_target_properties(${copy} PROPERTIES OUTPUT_NAME ${target}_rtsan)
endfunction()
