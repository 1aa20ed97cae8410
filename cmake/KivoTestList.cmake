# Script run after a test executable is linked:
#     cmake -DEXECUTABLE=program -DLAYER=name -DOWN_PROCESS=Suite.Test,... -DCOUNTS_HEAP=Pattern,...
#           -DTIMEOUT=s -DSOURCE_DIR=dir -DWORKING_DIRECTORY=dir -DOUTPUT=file -P KivoTestList.cmake
# Lists the executable's GoogleTest cases and writes the CTest entries for them into OUTPUT: one
# process per test suite, named LAYER.Suite, and one per test named in OWN_PROCESS, named
# LAYER.Suite.Test (tests that leave the process changed for the rest of its life). An OWN_PROCESS
# item Name=Pattern is a group instead: the tests the GoogleTest pattern (with * and ?) matches share
# one process of their own, named LAYER.Name. A {} in the pattern matches a part of a name without
# "/" and makes one group per part it matched, named after the Name with {} replaced by that part
# ("EveryPage.{}=EveryPage/*/{}": a process per case of a table, whatever the table holds). A test
# joins the first group that matches it. A process that runs a test a COUNTS_HEAP pattern matches
# runs with glibc's per-thread caches off (below). Tests find the source tree in KIVO_SOURCE_DIR.

cmake_minimum_required(VERSION 3.25)

foreach(required EXECUTABLE LAYER OUTPUT TIMEOUT SOURCE_DIR WORKING_DIRECTORY)
    if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
        message(FATAL_ERROR "KivoTestList: ${required} is not given")
    endif()
endforeach()

# The regular expression of a GoogleTest pattern, whose {} matches a part of a name without "/".
function(regex_of_pattern pattern out)
    # Test names hold letters, digits, "_", "/" and ".": the dot is the one to escape.
    string(REPLACE "." "\\." pattern "${pattern}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    string(REPLACE "?" "." pattern "${pattern}")
    string(REPLACE "{}" "([^/]+)" pattern "${pattern}")
    set(${out} "^${pattern}$" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" OWN_PROCESS "${OWN_PROCESS}")
string(REPLACE "," ";" COUNTS_HEAP "${COUNTS_HEAP}")
# The patterns by their order: heap_regex_N, heap_used_N.
set(heap_patterns)
foreach(pattern IN LISTS COUNTS_HEAP)
    list(LENGTH heap_patterns index)
    list(APPEND heap_patterns "${index}")
    regex_of_pattern("${pattern}" heap_regex_${index})
    set(heap_used_${index} FALSE)
endforeach()
# Groups by their order: group_name_N, group_filter_N, group_regex_N, group_used_N.
set(groups)
foreach(item IN LISTS OWN_PROCESS)
    if(item MATCHES "^([^=]+)=(.+)$")
        list(LENGTH groups group)
        list(APPEND groups "${group}")
        set(group_name_${group} "${CMAKE_MATCH_1}")
        set(group_filter_${group} "${CMAKE_MATCH_2}")
        regex_of_pattern("${CMAKE_MATCH_2}" group_regex_${group})
        set(group_used_${group} FALSE)
        list(REMOVE_ITEM OWN_PROCESS "${item}")
    endif()
endforeach()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                TIMEOUT 120
                RESULT_VARIABLE result
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "KivoTestList: ${EXECUTABLE} could not list its tests (${result}):\n${listing}${errors}")
endif()

# The listing is "Suite." lines, each followed by "  Test" lines; either may end in a "  # ..." note
# (dropped first: it may hold any character).
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
set(processes)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(own_${suite})
        set(grouped_${suite})
        set(shared_${suite} FALSE)
        set(shared_count_${suite} 0)
        set(shared_heap_${suite} FALSE)
    elseif(line MATCHES "^  ([^ ]+)$")
        set(test "${suite}.${CMAKE_MATCH_1}")
        set(counts_heap FALSE)
        foreach(index IN LISTS heap_patterns)
            if(test MATCHES "${heap_regex_${index}}")
                set(counts_heap TRUE)
                set(heap_used_${index} TRUE)
            endif()
        endforeach()
        set(in_group "")
        foreach(group IN LISTS groups)
            if(test MATCHES "${group_regex_${group}}")
                set(in_group "${group}")
                set(part "${CMAKE_MATCH_1}")
                break()
            endif()
        endforeach()
        if(NOT in_group STREQUAL "")
            set(group_used_${in_group} TRUE)
        endif()
        if(NOT in_group STREQUAL "")
            # The group's process (one per part matched for a {}) runs its tests by their full names,
            # so a test of a later group that the pattern also matches stays out.
            string(REPLACE "{}" "${part}" process "${group_name_${in_group}}")
            if(NOT DEFINED process_tests_${process})
                list(APPEND processes "${process}")
            endif()
            list(APPEND process_tests_${process} "${test}")
            list(APPEND grouped_${suite} "${test}")
            if(counts_heap)
                set(process_heap_${process} TRUE)
            endif()
        elseif(test IN_LIST OWN_PROCESS)
            list(APPEND own_${suite} "${test}")
            list(REMOVE_ITEM OWN_PROCESS "${test}")
            set(own_heap_${test} ${counts_heap})
        else()
            set(shared_${suite} TRUE)
            math(EXPR shared_count_${suite} "${shared_count_${suite}} + 1")
            if(counts_heap)
                set(shared_heap_${suite} TRUE)
            endif()
        endif()
    endif()
endforeach()
if(OWN_PROCESS)
    message(FATAL_ERROR "KivoTestList: ${EXECUTABLE} has no test ${OWN_PROCESS}")
endif()
foreach(group IN LISTS groups)
    if(NOT group_used_${group})
        message(FATAL_ERROR "KivoTestList: ${EXECUTABLE} has no test matching ${group_filter_${group}}")
    endif()
endforeach()
foreach(pattern index IN ZIP_LISTS COUNTS_HEAP heap_patterns)
    if(NOT heap_used_${index})
        message(FATAL_ERROR "KivoTestList: ${EXECUTABLE} has no test matching ${pattern}")
    endif()
endforeach()

# An entry's COST, which CTest starts the dearest first by when it has no times of an earlier run (a
# fresh clone, CI), is the number of its tests: a process that walks a table of pages runs for
# minutes, and started last it would leave the other cores idle to the end. Its time limit grows with
# its tests: TIMEOUT for the first ten, 30 s more for each further one (a page's case takes up to 17 s
# under the sanitizers with four jobs on two busy cores). A process with a test that bounds the heap's
# bytes runs with glibc's per-thread caches of freed blocks off: the allocator's count of the bytes in
# use then holds only what the program holds (a cache's blocks count as in use and filled a few KB a
# page visit). The program never turns them off, so the other processes keep them, as it does.
set(entries "")
macro(add_entry name filter tests counts_heap)
    set(timeout ${TIMEOUT})
    if(${tests} GREATER 10)
        math(EXPR timeout "${TIMEOUT} + 30 * (${tests} - 10)")
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;KIVO_SOURCE_DIR=${SOURCE_DIR}")
    if(${counts_heap})
        string(APPEND environment ";GLIBC_TUNABLES=glibc.malloc.tcache_count=0")
    endif()
    string(APPEND entries "add_test([==[${LAYER}.${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
                          "set_tests_properties([==[${LAYER}.${name}]==] PROPERTIES WORKING_DIRECTORY "
                          "[==[${WORKING_DIRECTORY}]==] TIMEOUT ${timeout} COST ${tests} ENVIRONMENT "
                          "[==[${environment}]==])\n")
endmacro()
foreach(suite IN LISTS suites)
    if(shared_${suite})
        set(filter "${suite}.*")
        set(excluded ${own_${suite}} ${grouped_${suite}})
        if(excluded)
            list(REMOVE_DUPLICATES excluded)
            list(JOIN excluded ":" excluded)
            string(APPEND filter ":-${excluded}")
        endif()
        add_entry("${suite}" "${filter}" ${shared_count_${suite}} ${shared_heap_${suite}})
    endif()
    foreach(test IN LISTS own_${suite})
        add_entry("${test}" "${test}" 1 ${own_heap_${test}})
    endforeach()
endforeach()
foreach(process IN LISTS processes)
    list(LENGTH process_tests_${process} tests)
    list(JOIN process_tests_${process} ":" filter)
    if(NOT DEFINED process_heap_${process})
        set(process_heap_${process} FALSE)
    endif()
    add_entry("${process}" "${filter}" ${tests} ${process_heap_${process}})
endforeach()
file(WRITE "${OUTPUT}" "${entries}")
