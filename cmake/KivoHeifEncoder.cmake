# Whether libheif can encode HEVC (KIVO_LIBHEIF_ENCODES_HEVC, 1 or 0), asked once when the build is
# configured: the platform lists HEIC among the writable formats only then, and asking libheif at run
# time would load it, and its coders, with the first list a program fills.
if(NOT DEFINED KIVO_LIBHEIF_ENCODES_HEVC)
    set(probe "${CMAKE_BINARY_DIR}/CMakeFiles/heif-hevc-probe.c")
    file(WRITE "${probe}" "#include <libheif/heif.h>\nint main(void) {\n"
                          "    return heif_have_encoder_for_format(heif_compression_HEVC) ? 0 : 1;\n}\n")
    try_run(run_result compiles "${CMAKE_BINARY_DIR}/CMakeFiles/heif-hevc-probe" SOURCES "${probe}"
            LINK_LIBRARIES PkgConfig::CODERS)
    if(compiles AND run_result EQUAL 0)
        set(encodes 1)
    else()
        set(encodes 0)
    endif()
    set(KIVO_LIBHEIF_ENCODES_HEVC ${encodes} CACHE INTERNAL "libheif has an HEVC encoder")
    message(STATUS "libheif encodes HEVC: ${encodes}")
endif()
