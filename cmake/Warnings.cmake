# Our own sources build without warnings, and a new warning in them fails the build. The
# framework's module sources are compiled into our targets too; their warnings stay warnings, and
# its headers count as system headers, so what they warn about inside our sources is not ours.
set(zorbanel_own_warning_flags -Wall -Wextra -Wshadow -Werror)

function(zorbanel_collect_targets directory result)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)

    foreach(subdirectory IN LISTS subdirectories)
        zorbanel_collect_targets("${subdirectory}" nested)
        list(APPEND targets ${nested})
    endforeach()

    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists: puts the flags on each compiled source of ours.
function(zorbanel_own_sources_warnings_as_errors)
    zorbanel_collect_targets("${CMAKE_SOURCE_DIR}" targets)

    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)

        if(NOT type MATCHES "EXECUTABLE|LIBRARY$")
            continue()
        endif()

        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(own_sources "")

        # A source chosen by a generator expression ($<IF:…,a.cpp,b.cpp>) names its files inside.
        string(REGEX REPLACE "[,<>]" ";" candidates "${sources}")
        list(FILTER candidates INCLUDE REGEX "^[^$:]+\\.(cpp|c|mm)$")

        foreach(source IN LISTS candidates)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
            cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inside_source)
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)

            if(inside_source AND NOT generated)
                list(APPEND own_sources "${path}")
            endif()
        endforeach()

        if(own_sources)
            set_property(SOURCE ${own_sources} TARGET_DIRECTORY ${target}
                APPEND PROPERTY COMPILE_OPTIONS ${zorbanel_own_warning_flags})
        endif()
    endforeach()
endfunction()
