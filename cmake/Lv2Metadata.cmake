# The framework writes the LV2 bundle's Turtle files after linking; this corrects them in place
# right after it, so the bundle that is built and installed is the corrected one.
function(zorbanel_correct_lv2_metadata target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/lv2/correct_metadata.py"
                "$<TARGET_FILE_DIR:${target}>"
        COMMENT "Correcting the LV2 metadata the framework wrote"
        VERBATIM)
endfunction()
