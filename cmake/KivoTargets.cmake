# Shared compile settings and the helpers every folder uses to declare its library and tests.

set(KIVO_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Libraries and tests compile in unity batches of this many files: a batch parses the headers its
# files share once. Sixteen files cost a quarter to a third less CPU time as one batch than as two
# of eight (a platform batch 9.5 s against 7.6 + 7.3 s, a UI test batch 40 s against 35 + 21.5 s).
# The test programs' batches are twice as large: their files share GoogleTest, Qt and most of the
# stand-ins' headers, which cost a third of a batch (thirty-two demo test files 127 s of CPU as one
# batch, against 65 + 98 s as two of sixteen, at 1.9 GB of memory against 1.6 GB).
# -DCMAKE_UNITY_BUILD=OFF or a batch size of 1 compiles every file alone, as an editor's build wants
# (a compile command per source) and as a check that each file includes what it uses.
set(KIVO_UNITY_BATCH_SIZE 16 CACHE STRING "Files per unity batch of the libraries and tests; 1 compiles each alone")
set(KIVO_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Files per unity batch of the test programs")
if((DEFINED CMAKE_UNITY_BUILD AND NOT CMAKE_UNITY_BUILD) OR KIVO_UNITY_BATCH_SIZE LESS 2)
    set(KIVO_UNITY_BUILD OFF)
else()
    set(KIVO_UNITY_BUILD ON)
endif()

# Batches the target's sources if the build batches, KIVO_UNITY_BATCH_SIZE files a batch or the size
# given: its file-local names must then be unique within it, and GCC, which takes a batch's files for
# headers, would warn about types derived from them.
function(kivo_unity_batches target)
    set(size ${KIVO_UNITY_BATCH_SIZE})
    if(ARGC GREATER 1)
        set(size ${ARGV1})
    endif()
    if(KIVO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    else()
        set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
endfunction()

add_library(kivo_options INTERFACE)
target_compile_options(kivo_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_features(kivo_options INTERFACE cxx_std_20)

# Release builds place the functions a program's start-up runs side by side (kivo_link_libraries_into's
# STARTUP_FUNCTIONS): each function then needs a section of its own.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT KIVO_SANITIZE AND NOT KIVO_FUZZ)
    set(KIVO_ORDER_STARTUP ON)
    target_compile_options(kivo_options INTERFACE -ffunction-sections)
endif()

if(KIVO_SANITIZE)
    target_compile_options(kivo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
    target_link_options(kivo_options INTERFACE -fsanitize=address,undefined)
    # Line tables only: the sanitizers' reports still give each frame's file and line, and the
    # build, which CI runs from an empty cache, writes and links less (full debug information cost
    # about 4 % of a unit's compile time, more of its size).
    target_compile_options(kivo_options INTERFACE -g1)
    # -Og: CI starts hundreds of sanitized test processes, and at -O0 each carried a third more
    # relocations (half again the data) from checks that -Og proves needless, and ran its code
    # slower; a unit compiles about a tenth dearer (a platform batch 24.2 s against 26.9 s).
    target_compile_options(kivo_options INTERFACE -Og)
    # lld links the libraries and test programs several times faster than the default linker; the
    # Release build keeps the default one, whose relocation packing and start-up ordering the
    # program's launch relies on.
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld KIVO_LINKS_WITH_LLD)
    if(KIVO_LINKS_WITH_LLD)
        foreach(kind EXE SHARED MODULE)
            string(APPEND CMAKE_${kind}_LINKER_FLAGS " -fuse-ld=lld")
        endforeach()
    endif()
    # The libraries count the edges they take for the project's own fuzzer (fuzz/EdgeFuzzMain.cpp),
    # so the fuzz programs are built with the tests, from the same objects, and CI compiles the code
    # once; the counters cost nothing until a fuzzer sets them. Every program loads the library
    # that answers the calls.
    if(NOT KIVO_FUZZ)
        set(KIVO_EDGE_COVERAGE ON)
        add_library(kivo_edge_counters SHARED ${CMAKE_SOURCE_DIR}/platform/edges/EdgeCounters.cpp
                                              ${CMAKE_SOURCE_DIR}/platform/edges/EdgeCounters.h)
        target_include_directories(kivo_edge_counters PUBLIC ${CMAKE_SOURCE_DIR})
        target_compile_features(kivo_edge_counters PUBLIC cxx_std_20)
        # Called at every block of the libraries: optimised even in a Debug build.
        target_compile_options(kivo_edge_counters PRIVATE -O2)
        target_link_libraries(kivo_options INTERFACE kivo_edge_counters)
    endif()
endif()

# Coverage for libFuzzer in every library; the fuzz programs add the fuzzer's main (fuzz/).
if(KIVO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KIVO_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    # Not clang's check of the types called through function pointers: the runtime calls every method
    # through the type its call site names, as a cast of objc_msgSend does, after checking the
    # signature's kinds itself, so the check would flag each `const` that differs.
    target_compile_options(kivo_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                  -fno-sanitize=function -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
    target_link_options(kivo_options INTERFACE -fsanitize=address,undefined)
endif()

# GCC 12 misreads a string literal prepended to a std::string, inlined at -O2, as an overlapping copy
# of exabytes (its bug 105329); libraries and tests build names that way everywhere.
function(kivo_quiet_gcc12_restrict target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()

# kivo_library(NAME folder [UNITY] EXCLUDE subfolders... DEPENDS targets...)
# Builds every .cpp below the folder into one shared library (shared, so that every unit, and with it
# every class registration, is loaded); a source added to the folder needs no edit here, so subsystems
# can grow side by side. Subfolders named in EXCLUDE are libraries of their own.
# UNITY compiles the files in batches of KIVO_UNITY_BATCH_SIZE, as the tests are: the files of a
# library share most of their headers, so a batch costs little more than one file. The names in each
# file's anonymous namespace must then be unique within the library.
# The units are compiled once, as the object library NAME_objects, which the shared library and
# kivo_link_libraries_into share. A library's DEPENDS are defined before it.
function(kivo_library name)
    cmake_parse_arguments(ARG "UNITY" "" "EXCLUDE;DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(subfolder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/")
        list(FILTER headers EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/")
    endforeach()
    if(NOT sources)
        # A folder that holds only headers so far.
        add_library(${name} INTERFACE ${headers})
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE kivo_options ${ARG_DEPENDS})
        return()
    endif()
    set(objects ${name}_objects)
    add_library(${objects} OBJECT ${sources} ${headers})
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(ARG_UNITY)
        kivo_unity_batches(${objects})
    endif()
    kivo_quiet_gcc12_restrict(${objects})
    if(KIVO_EDGE_COVERAGE)
        target_compile_options(${objects} PRIVATE -fsanitize-coverage=trace-pc)
    endif()
    target_include_directories(${objects} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${objects} PUBLIC kivo_options ${ARG_DEPENDS})
    add_library(${name} SHARED)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(${name} PUBLIC ${objects})

    set_property(GLOBAL APPEND PROPERTY KIVO_LIBRARIES ${name})
    set_property(GLOBAL PROPERTY KIVO_LIBRARY_DEPENDS_${name} ${ARG_DEPENDS})
endfunction()

# A linker script that puts the sections of the functions listed in `list` (one a line) in an output
# section of their own ahead of the program's other code, with the C library's start-up code that
# every program runs; the linker's own script still places the rest. The target is linked again when
# the list changes.
function(kivo_place_startup_functions target list)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} functions)
    list(TRANSFORM functions REPLACE "^(.+)$" "    *(.text.\\1 .text.startup.\\1)")
    list(JOIN functions "\n" statements)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-startup.ld)
    file(CONFIGURE OUTPUT ${script} CONTENT
         "SECTIONS\n{\n  .text.startup_functions :\n  {\n    *crt1.o(.text)\n    *libc_nonshared.a:*(.text)\n${statements}\n  }\n}\nINSERT BEFORE .text;\n" @ONLY)
    target_link_options(${target} PRIVATE "-Wl,-T,${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# The loader looks up each symbol a library or plug-in needs in the program and then in the libraries
# of the process, breadth first in the order the program names them, until one defines it. The
# libraries most symbols are found in (Qt's core and GUI, the C and C++ runtimes) are named first,
# ahead of those the link happens to name first (Qt Widgets, Svg, DBus, libplist...): the demo's
# launch, its plug-ins included, searched 170,000 libraries instead of 223,000. (Binding the
# program's imports at its start, -z now, measured no cheaper than binding each at its first call.)
function(kivo_order_program_libraries target)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.so.6
                    OUTPUT_VARIABLE libc OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${libc}")
        set(libc "")
    endif()
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed"
                        $<TARGET_LINKER_FILE:Qt6::Core> $<TARGET_LINKER_FILE:Qt6::Gui> ${libc} -lstdc++
                        "LINKER:--pop-state")
endfunction()

# kivo_link_libraries_into(TARGET target LIBRARIES kivo libraries... [STARTUP_FUNCTIONS file])
# Links the units of the kivo libraries named, and of every kivo library they depend on, into the
# program itself, in place of loading them as shared libraries: the program then starts without
# looking up across its libraries the tens of thousands of symbols they name of one another (a sixth
# of the demo's launch). All units go in, as they would be loaded, lowest layer first, so static
# constructors run in the order the shared libraries' did; the libraries' other dependencies are
# linked as they were.
# STARTUP_FUNCTIONS names a file listing, one a line by the names of their sections, the functions the
# program runs until its first window shows (tools/startup-functions.sh writes it): in Release builds
# they are placed first and together. The kernel maps code in blocks of 64 KB or more around each page
# run, so start-up code spread over the whole program kept most of it resident.
function(kivo_link_libraries_into)
    cmake_parse_arguments(ARG "" "TARGET;STARTUP_FUNCTIONS" "LIBRARIES" ${ARGN})
    get_property(defined GLOBAL PROPERTY KIVO_LIBRARIES)
    set(wanted ${ARG_LIBRARIES})
    set(others "")
    # Walks the dependencies from the highest library down: each library is defined after its own.
    list(REVERSE defined)
    foreach(library IN LISTS defined)
        if(NOT library IN_LIST wanted)
            continue()
        endif()
        get_property(depends GLOBAL PROPERTY KIVO_LIBRARY_DEPENDS_${library})
        foreach(dependency IN LISTS depends)
            get_property(known GLOBAL PROPERTY KIVO_LIBRARY_DEPENDS_${dependency} SET)
            if(known)
                list(APPEND wanted ${dependency})
            else()
                list(APPEND others ${dependency})
            endif()
        endforeach()
    endforeach()
    list(REVERSE defined)
    foreach(library IN LISTS defined)
        if(library IN_LIST wanted)
            target_sources(${ARG_TARGET} PRIVATE $<TARGET_OBJECTS:${library}_objects>)
        endif()
    endforeach()
    list(REMOVE_DUPLICATES others)
    # The modules the platform loads at their first use are built with the program.
    get_property(modules GLOBAL PROPERTY KIVO_PLATFORM_MODULES)
    if(modules)
        add_dependencies(${ARG_TARGET} ${modules})
    endif()
    target_include_directories(${ARG_TARGET} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_TARGET} PRIVATE kivo_options ${others})
    if(ARG_STARTUP_FUNCTIONS AND KIVO_ORDER_STARTUP)
        kivo_place_startup_functions(${ARG_TARGET} ${ARG_STARTUP_FUNCTIONS})
    endif()
    kivo_order_program_libraries(${ARG_TARGET})
    # The program's 30,000 relative relocations packed into a bitmap the loader walks (RELR): a table
    # of 5 KB instead of 0.7 MB read at every start. (Debian 12's lld, which the sanitizer build links
    # with, takes the option with a warning and ignores it.)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KIVO_LINKER_PACKS_RELOCATIONS)
    if(KIVO_LINKER_PACKS_RELOCATIONS AND NOT KIVO_LINKS_WITH_LLD)
        target_link_options(${ARG_TARGET} PRIVATE "-Wl,-z,pack-relative-relocs")
    endif()
endfunction()

# kivo_test(NAME folder DEPENDS targets... [OWN_PROCESS Suite.Test... Name=Pattern...]
#           [COUNTS_HEAP Pattern...])
# One test executable for every .cpp below the folder. CTest runs each test suite in one process
# (entry "<folder>.<Suite>"), which spares starting Qt and loading the libraries for every case; a test
# that changes its process for good (quits the application's event loop, replaces a class for the rest
# of the run) is named in OWN_PROCESS and gets a process of its own ("<folder>.<Suite>.<Test>"). An
# OWN_PROCESS item Name=Pattern gives the tests a GoogleTest pattern matches one process of their own
# ("<folder>.<Name>"), apart from the rest of their suites. The processes that run a test a
# COUNTS_HEAP pattern matches (one that bounds the bytes the C library's heap holds) run with the
# heap's per-thread caches of freed blocks off, as KivoTestList.cmake says; the others run as the
# program does. The entries are listed from the executable after every link, as gtest_discover_tests
# does.
function(kivo_test name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;OWN_PROCESS;COUNTS_HEAP" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE kivo_test_support ${ARG_DEPENDS})
    # Test files share most of what they include and instantiate (GoogleTest, Qt, the stand-ins'
    # headers), so they compile in batches: a batch costs little more than one file alone.
    kivo_unity_batches(${name} ${KIVO_TEST_UNITY_BATCH_SIZE})
    kivo_quiet_gcc12_restrict(${name})
    # The libraries keep every check; the tests' own code, assertion after assertion, is spared
    # AddressSanitizer's use-after-scope poisoning of each temporary, which made a test batch a
    # quarter larger and took 5 to 10 % of its compile time.
    if(KIVO_SANITIZE)
        target_compile_options(${name} PRIVATE -fno-sanitize-address-use-after-scope)
    endif()

    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    kivo_test_entries(${name} ${layer} "${ARG_OWN_PROCESS}" "${ARG_COUNTS_HEAP}")
endfunction()

# Lists the executable's tests after every link (KivoTestList.cmake) and has CTest read its entries,
# named "<prefix>.<Suite>", from that list.
function(kivo_test_entries name layer own_processes heap_counted)
    list(JOIN own_processes "," own_process)
    list(JOIN heap_counted "," counts_heap)
    set(entries "${CMAKE_CURRENT_BINARY_DIR}/${name}_entries.cmake")
    add_custom_command(
        TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${name}> -D LAYER=${layer}
                -DOWN_PROCESS=${own_process} -DCOUNTS_HEAP=${counts_heap} -D TIMEOUT=300 -D SOURCE_DIR=${CMAKE_SOURCE_DIR}
                -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
                -D OUTPUT=${entries} -P ${KIVO_CMAKE_DIR}/KivoTestList.cmake
        BYPRODUCTS ${entries}
        VERBATIM)
    set(loader "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
    file(WRITE ${loader}
         "if(EXISTS [==[${entries}]==])\n"
         "    include([==[${entries}]==])\n"
         "else()\n"
         "    add_test([==[${layer}.NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${loader})
endfunction()

# kivo_test_optimised(executable SOURCES files... LIBRARIES kivo libraries...)
# In the sanitizer build, the named files of the kivo_test executable of this folder once more as
# Release builds compile them, without sanitizers or edge counting, against copies of the named
# libraries built the same way (entries "<folder>.Optimised.<Suite>"). The checks of the code an
# optimised build makes (a send site's size), which skip under the sanitizers, then run where CI
# tests, without a second build of everything; only the files those checks need are compiled twice,
# as every unit costs CI's cold build. The files and the libraries must need nothing from Qt or the
# test main.
function(kivo_test_optimised name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT KIVO_SANITIZE)
        return()
    endif()
    separate_arguments(release_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS_RELEASE}")
    add_library(${name}_optimised_options INTERFACE)
    target_compile_options(${name}_optimised_options INTERFACE -Wall -Wextra -Wno-unused-parameter
                                                               ${release_flags} -g0)
    target_include_directories(${name}_optimised_options INTERFACE ${CMAKE_SOURCE_DIR})
    target_compile_features(${name}_optimised_options INTERFACE cxx_std_20)
    set(copies "")
    foreach(library IN LISTS ARG_LIBRARIES)
        get_target_property(sources ${library}_objects SOURCES)
        get_property(depends GLOBAL PROPERTY KIVO_LIBRARY_DEPENDS_${library})
        add_library(${library}_optimised OBJECT ${sources})
        kivo_unity_batches(${library}_optimised)
        target_link_libraries(${library}_optimised PUBLIC ${name}_optimised_options ${depends})
        list(APPEND copies ${library}_optimised)
    endforeach()
    add_executable(${name}_optimised ${ARG_SOURCES})
    kivo_unity_batches(${name}_optimised)
    kivo_quiet_gcc12_restrict(${name}_optimised)
    target_link_libraries(${name}_optimised PRIVATE ${copies} GTest::gtest GTest::gtest_main)
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    kivo_test_entries(${name}_optimised ${layer}.Optimised "" "")
endfunction()

# kivo_test_at_double_scale(executable label filter)
# Runs the tests of the kivo_test executable that the GoogleTest filter selects once more on a screen
# of two device pixels per point (entry "<folder>.<label>.AtDoubleScale"): Qt takes its scale factor
# when the application starts, so it is given to the process.
function(kivo_test_at_double_scale name label filter)
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    add_test(NAME ${layer}.${label}.AtDoubleScale COMMAND $<TARGET_FILE:${name}> --gtest_filter=${filter})
    set_tests_properties(${layer}.${label}.AtDoubleScale PROPERTIES
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 300
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;KIVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# kivo_test_as_nobody(executable label filter)
# Runs the tests of the kivo_test executable that the GoogleTest filter selects once more as the
# unprivileged user nobody (entry "<folder>.<label>.AsNobody"): file rights differ for root, who
# reads and writes everything. Skipped when the suite itself does not run as root.
function(kivo_test_as_nobody name label filter)
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    add_test(NAME ${layer}.${label}.AsNobody
             COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-as-nobody.sh $<TARGET_FILE:${name}>
                     --gtest_filter=${filter})
    set_tests_properties(${layer}.${label}.AsNobody PROPERTIES
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 300 SKIP_RETURN_CODE 77
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KIVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# kivo_test_on_x_desktop(executable label filter)
# Runs the tests of the kivo_test executable that the GoogleTest filter selects once more on an X
# display of their own with a window manager (entry "<folder>.<label>.OnXDesktop"); in the offscreen
# run those tests skip themselves. Skipped when Xvfb, openbox or the X tools are missing.
function(kivo_test_on_x_desktop name label filter)
    get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    add_test(NAME ${layer}.${label}.OnXDesktop
             COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-on-x-desktop.sh $<TARGET_FILE:${name}>
                     --gtest_filter=${filter})
    set_tests_properties(${layer}.${label}.OnXDesktop PROPERTIES
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 300 SKIP_RETURN_CODE 77
                         ENVIRONMENT "KIVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
