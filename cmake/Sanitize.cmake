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

# OPV_TSAN: ThreadSanitizer for the tests of the code that works beside the user-interface
# thread (make tsan, build-tsan/); it cannot be combined with AddressSanitizer.
option(OPV_TSAN "Build everything with ThreadSanitizer" OFF)
if(OPV_TSAN)
    if(OPV_SANITIZE OR OPV_FUZZ)
        message(FATAL_ERROR "OPV_TSAN cannot be combined with OPV_SANITIZE or OPV_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=thread)
endif()

# OPV_SANITIZE_READERS: the test programs keep only the tests of the readers of outside bytes, so
# a checked build for CI compiles a fraction of the tests. OPV_KEEP_TESTS does the same for any
# list of test units (the ThreadSanitizer step of CI keeps the zoom renderer's). Called after the
# tests are added.
option(OPV_SANITIZE_READERS "Test programs hold only the tests of the readers of outside bytes" OFF)
set(OPV_KEEP_TESTS "" CACHE STRING "Test units (names without .cpp) the test programs keep; empty keeps all")
set(OPV_READER_TESTS
    TypedStreamTest Extended80Test MyIniFileTest OptionenTest OrvArchiveTest ZipCompressTest
    RegistryTest OPV_DatenDateiTest OPV_FeiertageTest OPV_FesttageTest OPV_TerminGruppenTest
    FuellungenTest FillTypesTest PatternFillsTest PatternTypesTest FontInfoTest
    GdiPStuff_FontInfoTest MyGDIPOBJ_ImageTest MyGDIPOBJ_RegionTest GdiPStuff_PicturesTest
    OrvPrintersTest ColorStuffTest ColorDlgTest RTFStuffTest MyRichEditTest FelderBasisTest
    PatternTypes_ShapesTest PatternTypes_XmasStarTest PatternTypes_TextureTest
    FelderTest LayersTest LayoutSeiteTest HilfslinienTest FeldSchattenTest OPV_FelderTest
    ZoomThreadTest OPV_PersonenTest OPV_PersZeitplanTest OPV_NotizenTest OPV_FeldTextTest
    OPV_FeldKalender_StreamTest OPV_ZellInhalteTest OPV_FeldWochenKalTest
    OPV_FamPlanerStuffTest OPV_KalPlanerStuffTest LayoutKalenderStreamTest OPV_LayoutFeiertageTest
    PatternTypes_ThreadsTest PatternTypes_ClothTest PatternTypes_SquaresTest LayoutDateiTest
    BilderPoolTest BildInfoTest OPV_BilderTest ExtClipbrdTest LayoutDateiBilderPoolTest
    FeldBildTest OPV_FeldKalBilderTest FeldFormTest FeldGrafikTest FeldObjektTest OleSpeicherTest
    FeldNotizenTest FeldShapeTest FeldMengenTextTest FeldLinieTest GraphicFontsTest
    FeldGrafikTextTest OPV_FeldStrichcodeTest LayoutDateiStrichcodeTest
    FeldRahmenTest SaneFramesTest HTTPClientStuffTest OgfStuffTest GifStuffTest PictureFormatsTest
    Ogf2StuffTest BilderGalerieTest GalerieSchreiber OPV_EigenschaftenTest
    OPV_Main_MenuesTest DatenOrdnerUmzugTest DatensicherungTest DruckDateiTest DruckAuftragTest
    HTTPSClientTest ProgUpdateTest TextureDownloadTest
    MyFormTextTest)

function(opv_keep_reader_tests)
    if(OPV_SANITIZE_READERS)
        list(JOIN OPV_READER_TESTS "|" names)
    elseif(OPV_KEEP_TESTS)
        list(JOIN OPV_KEEP_TESTS "|" names)
    else()
        return()
    endif()
    set(empty ${CMAKE_BINARY_DIR}/NoReaderTests.cpp)
    file(WRITE ${empty} "// A test program without the kept tests runs none.\n")
    get_property(folders DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(NOT type STREQUAL "EXECUTABLE")
                continue()
            endif()
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "/(${names})\\.cpp$")
            if(NOT sources)
                set(sources ${empty})
            endif()
            set_property(TARGET ${target} PROPERTY SOURCES ${sources})
        endforeach()
    endforeach()
endfunction()
