# Compiles through ccache when it is installed, set up so that every clone shares one cache: paths
# below the source root are hashed relative to it and the build folder's own path is left out, so a
# fresh clone in another folder (as CI builds) hits what an earlier build stored. The cache stays in
# ccache's default per-user folder. Units that use a precompiled header are cached as well, which
# needs the pch_defines and time_macros sloppiness; the project uses no __DATE__ or __TIME__.
# Source paths are written relative to the source root (__FILE__ in the test macros, debug info), so
# the preprocessed text of a unit is the same in every clone; ccache leaves the map itself unhashed.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(kivo_launcher
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${kivo_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${kivo_launcher})
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()
