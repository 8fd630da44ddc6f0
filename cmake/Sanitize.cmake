# Checked builds: OPV_SANITIZE adds AddressSanitizer and UndefinedBehaviorSanitizer to every
# target (make sanitize, build-sanitize/); OPV_FUZZ does the same with clang and builds the
# libFuzzer targets under fuzz/ (make fuzz, build-fuzz/). Both keep debug lines for the reports.
option(OPV_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OPV_FUZZ "Build the libFuzzer targets (clang) with both sanitizers" OFF)

if(OPV_SANITIZE OR OPV_FUZZ)
    set(OPV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${OPV_SANITIZER_FLAGS} -O1 -g1)
    add_link_options(${OPV_SANITIZER_FLAGS})
    if(OPV_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(FATAL_ERROR "OPV_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
        endif()
        # Instrument the libraries for coverage; only the fuzz targets link the fuzzer's main.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
