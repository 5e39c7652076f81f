# Release builds optimise the shipped binaries (plug-ins, app, zorbanel-render) at link time.
# The code they share is compiled into fat objects, which hold both the compiler's intermediate
# code and machine code: the shipped binaries link the former, everything else (tests,
# benchmarks) links the latter, so one build serves both and only four links pay for the
# whole-program optimisation.
option(ZORBANEL_LTO "Optimise the shipped binaries at link time in release builds (GCC)" ON)

set(zorbanel_lto OFF)
if(ZORBANEL_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT ZORBANEL_SANITIZERS)
    set(zorbanel_lto ON)
    # Set before any target exists, so every link starts from it; without it GCC's linker plug-in
    # would optimise every test executable at link time too.
    add_link_options(-fno-lto)
    # GNU ar indexes a fat object by its intermediate code, which also lists library templates
    # (std::string's, for one) that the machine code inlined away. A non-LTO link that names the
    # shared code twice (once more after a library that uses such a template) then takes the
    # member in again for it and fails on duplicate definitions. LLVM's ar indexes the machine
    # code, which is what those links use; the LTO links find the same members through it.
    find_program(ZORBANEL_MACHINE_CODE_AR llvm-ar REQUIRED)
    find_program(ZORBANEL_MACHINE_CODE_RANLIB llvm-ranlib REQUIRED)
    set(CMAKE_AR "${ZORBANEL_MACHINE_CODE_AR}")
    set(CMAKE_RANLIB "${ZORBANEL_MACHINE_CODE_RANLIB}")
endif()

# zorbanel_optimise_at_link_time(SHARED libraries... SHIPPED executables and modules...)
function(zorbanel_optimise_at_link_time)
    if(NOT zorbanel_lto)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SHARED;SHIPPED")

    foreach(library IN LISTS arg_SHARED)
        target_compile_options(${library} PRIVATE -flto=auto -ffat-lto-objects)
    endforeach()

    foreach(binary IN LISTS arg_SHIPPED)
        if(NOT TARGET ${binary})
            continue()
        endif()
        target_compile_options(${binary} PRIVATE -flto=auto)
        get_target_property(options ${binary} LINK_OPTIONS)
        if(NOT options)
            set(options)
        endif()
        list(REMOVE_ITEM options -fno-lto)
        set_property(TARGET ${binary} PROPERTY LINK_OPTIONS ${options} -flto=auto)
    endforeach()
endfunction()
