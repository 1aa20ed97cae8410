# Script of kivo_add_bundle (KivoBundle.cmake), run as
#     cmake -DEXECUTABLE=program -DBUNDLE=Name.app -DINFO_PLIST=file [-DRESOURCES=a|b] [-DHELPERS=a|b]
#           -P KivoBundleLayout.cmake
# Copies the program and its helper programs, the Info.plist and the resources into the bundle's places.

foreach(required EXECUTABLE BUNDLE INFO_PLIST)
    if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
        message(FATAL_ERROR "KivoBundleLayout: ${required} is not given")
    endif()
endforeach()
foreach(file "${EXECUTABLE}" "${INFO_PLIST}")
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
        message(FATAL_ERROR "KivoBundleLayout: ${file} is not a file")
    endif()
endforeach()
if(NOT BUNDLE MATCHES "\\.app$")
    message(FATAL_ERROR "KivoBundleLayout: the bundle ${BUNDLE} does not end in .app")
endif()

set(contents "${BUNDLE}/Contents")
file(MAKE_DIRECTORY "${contents}/MacOS" "${contents}/Resources")
string(REPLACE "|" ";" helpers "${HELPERS}")
foreach(executable "${EXECUTABLE}" ${helpers})
    get_filename_component(program "${executable}" NAME)
    file(COPY_FILE "${executable}" "${contents}/MacOS/${program}" ONLY_IF_DIFFERENT)
    file(CHMOD "${contents}/MacOS/${program}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
file(COPY_FILE "${INFO_PLIST}" "${contents}/Info.plist" ONLY_IF_DIFFERENT)

string(REPLACE "|" ";" resources "${RESOURCES}")
foreach(folder IN LISTS resources)
    if(NOT IS_DIRECTORY "${folder}")
        message(FATAL_ERROR "KivoBundleLayout: the resource folder ${folder} does not exist")
    endif()
    file(COPY "${folder}/" DESTINATION "${contents}/Resources")
endforeach()
