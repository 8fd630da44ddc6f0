# One static library per folder under src/, one test executable per folder under tests/.

# One precompiled header for every library, test and program: the standard library and the Qt
# classes used everywhere, compiled once by opv_pch and reused by the others. Reuse needs the
# same flags and definitions everywhere; -Winvalid-pch (added with every use) says when not.
set(OPV_PCH_HEADERS
    <algorithm> <cstdint> <cstring> <functional> <memory> <mutex> <stdexcept> <string> <vector>
    <QByteArray> <QDate> <QDateTime> <QIODevice> <QList> <QString> <QStringList>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/opv_pch.cpp CONTENT "// Compiles the shared precompiled header.\n")
add_library(opv_pch OBJECT ${CMAKE_BINARY_DIR}/opv_pch.cpp)
target_link_libraries(opv_pch PRIVATE Qt6::Core)
target_precompile_headers(opv_pch PRIVATE ${OPV_PCH_HEADERS})
set_target_properties(opv_pch PROPERTIES UNITY_BUILD OFF)

function(opv_use_pch target)
    target_precompile_headers(${target} REUSE_FROM opv_pch)
endfunction()

# Qt's meta-object compiler and resource compiler run only for the targets that need them: a
# target with moc waits for its whole link chain before its own compiles may start.
function(opv_enable_qt_generators target)
    set(moc OFF)
    set(rcc OFF)
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.qrc$")
            set(rcc ON)
        elseif(NOT moc)
            file(STRINGS ${source} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(hits)
                set(moc ON)
            endif()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC ${moc} AUTORCC ${rcc})
endfunction()

# opv_add_library(<folder> DEPENDS <libs...> [QT <components...>] [LIBS <other libs...>])
function(opv_add_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS;QT;LIBS" ${ARGN})
    string(REPLACE "/" "_" target "opv_${folder}")
    set(qtlibs)
    foreach(component IN LISTS ARG_QT)
        list(APPEND qtlibs Qt6::${component})
    endforeach()
    file(GLOB units CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT units)
        # A subsystem whose first unit is not written yet still takes its place in the chain.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} Qt6::Core ${qtlibs} ${ARG_LIBS})
        set(OPV_LAST_TARGET ${target} PARENT_SCOPE)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} Qt6::Core ${qtlibs} ${ARG_LIBS})
    opv_enable_qt_generators(${target} ${sources})
    opv_use_pch(${target})
    set(OPV_LAST_TARGET ${target} PARENT_SCOPE)
endfunction()

# opv_add_test(<folder> DEPENDS <libs...> [SHARDS <n>]): every *Test.cpp of tests/<folder> into
# test_<folder>. CTest runs the program in SHARDS parts, each one process (gtest's sharding deals
# the cases out in turn), named test_<folder>:<k>; a process per case would cost several times
# what the cases themselves cost. The default, one part per three test files, spreads the large
# programs over the cores. A part prints only its failed cases, "[  FAILED  ] Suite.Case" (gtest's
# brief output), and the test main names a case that crashes its process or runs longer than
# OPV_TEST_CASE_SECONDS. The cases of one process share its temporary XDG folders and its static
# state, so a case puts back what it changes.
function(opv_add_test folder)
    cmake_parse_arguments(ARG "" "SHARDS" "DEPENDS" ${ARGN})
    string(REPLACE "/" "_" target "test_${folder}")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} opv_test_support GTest::gtest GTest::gmock)
    opv_enable_qt_generators(${target} ${sources})
    opv_use_pch(${target})
    opv_test_debug_info(${target})
    set(shards ${ARG_SHARDS})
    if(NOT shards)
        list(LENGTH sources count)
        math(EXPR shards "(${count} + 2) / 3")
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        add_test(NAME ${target}:${index} COMMAND ${target})
        set_tests_properties(${target}:${index} PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};GTEST_BRIEF=1;OPV_TEST_CASE_SECONDS=600;QT_QPA_PLATFORM=offscreen;LANG=de_DE.UTF-8;TZ=Europe/Berlin"
            LABELS ${target}
            TIMEOUT 3600)
    endforeach()
endfunction()

# Test programs are rebuilt far more often than they are debugged; without debug information
# they compile and link much faster. OPV_TEST_DEBUG_INFO=ON keeps it (a debugger, sanitizer reports).
function(opv_test_debug_info target)
    if(NOT OPV_TEST_DEBUG_INFO)
        target_compile_options(${target} PRIVATE -g0)
    endif()
endfunction()
