# kivo_add_bundle(TARGET target BUNDLE_NAME name INFO_PLIST file [RESOURCES folders...] [HELPERS targets...])
#
# Lays a program out as an application bundle in the target's build folder (target <target>_bundle,
# part of every build):
#
#     <name>.app/Contents/MacOS/<program>        (and the HELPERS programs and the platform's modules
#                                                beside it)
#     <name>.app/Contents/Info.plist        (a copy of INFO_PLIST)
#     <name>.app/Contents/Resources/        (what the RESOURCES folders hold, merged)
#
# The framework finds the bundle from the program's path, so run the program inside the bundle.

set(KIVO_BUNDLE_LAYOUT_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KivoBundleLayout.cmake")

function(kivo_add_bundle)
    cmake_parse_arguments(ARG "" "TARGET;BUNDLE_NAME;INFO_PLIST" "RESOURCES;HELPERS" ${ARGN})
    foreach(required TARGET BUNDLE_NAME INFO_PLIST)
        if(NOT ARG_${required})
            message(FATAL_ERROR "kivo_add_bundle: ${required} is missing")
        endif()
    endforeach()
    if(NOT TARGET ${ARG_TARGET})
        message(FATAL_ERROR "kivo_add_bundle: ${ARG_TARGET} is not a target")
    endif()
    get_filename_component(info_plist "${ARG_INFO_PLIST}" ABSOLUTE)
    set(resources "")
    set(resource_files "")
    foreach(folder IN LISTS ARG_RESOURCES)
        get_filename_component(folder "${folder}" ABSOLUTE)
        list(APPEND resources "${folder}")
        file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
        list(APPEND resource_files ${files})
    endforeach()
    # The list travels to the script with "|" between folders, as ";" would split the argument.
    string(REPLACE ";" "|" resources "${resources}")
    set(helpers "")
    set(helper_files "")
    # The platform's modules go beside the program, where the platform looks for them first.
    get_property(modules GLOBAL PROPERTY KIVO_PLATFORM_MODULES)
    foreach(helper IN LISTS ARG_HELPERS modules)
        list(APPEND helpers "$<TARGET_FILE:${helper}>")
        list(APPEND helper_files "$<TARGET_FILE:${helper}>")
    endforeach()
    string(REPLACE ";" "|" helpers "${helpers}")
    # Laid out again whenever the program, a helper, the property list or a resource changes.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_BUNDLE_NAME}.app.stamp")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}"
                "-DEXECUTABLE=$<TARGET_FILE:${ARG_TARGET}>"
                "-DBUNDLE=$<TARGET_FILE_DIR:${ARG_TARGET}>/${ARG_BUNDLE_NAME}.app"
                "-DINFO_PLIST=${info_plist}"
                "-DRESOURCES=${resources}"
                "-DHELPERS=${helpers}"
                -P "${KIVO_BUNDLE_LAYOUT_SCRIPT}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS ${ARG_TARGET} ${ARG_HELPERS} ${modules} "$<TARGET_FILE:${ARG_TARGET}>" ${helper_files} "${info_plist}"
                ${resource_files} "${KIVO_BUNDLE_LAYOUT_SCRIPT}"
        COMMENT "Laying out ${ARG_BUNDLE_NAME}.app"
        VERBATIM)
    add_custom_target(${ARG_TARGET}_bundle ALL DEPENDS "${stamp}")
    set_property(TARGET ${ARG_TARGET} APPEND PROPERTY ADDITIONAL_CLEAN_FILES
                 "$<TARGET_FILE_DIR:${ARG_TARGET}>/${ARG_BUNDLE_NAME}.app")
endfunction()
