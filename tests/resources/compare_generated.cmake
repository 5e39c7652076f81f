# Runs the art generator into OUT and compares every file it writes with the one in COMMITTED.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PYTHON}" "${GENERATOR}" --out "${OUT}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The art generator failed (${failed})")
endif()

file(GLOB generated RELATIVE "${OUT}" "${OUT}/*")
list(LENGTH generated count)
if(count EQUAL 0)
    message(FATAL_ERROR "The art generator wrote nothing into ${OUT}")
endif()

set(differing)
foreach(name IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${COMMITTED}/${name}"
                    RESULT_VARIABLE differs)
    if(differs)
        list(APPEND differing "${name}")
    endif()
endforeach()

if(differing)
    message(FATAL_ERROR "Committed resources differ from the generator's output: ${differing}\n"
                        "Regenerate with: /usr/bin/python3 tools/art/generate.py --out resources")
endif()
message(STATUS "${count} generated files match the committed resources")
