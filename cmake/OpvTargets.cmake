# One static library per folder under src/, one test executable per folder under tests/.

# Precompiled headers shared by every target: the standard library and the Qt classes used everywhere.
set(OPV_PCH_HEADERS
    <algorithm> <cstdint> <cstring> <functional> <memory> <mutex> <stdexcept> <string> <vector>
    <QByteArray> <QDate> <QDateTime> <QIODevice> <QList> <QString> <QStringList>)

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
    target_precompile_headers(${target} PRIVATE ${OPV_PCH_HEADERS})
    set(OPV_LAST_TARGET ${target} PARENT_SCOPE)
endfunction()

# opv_add_test(<folder> DEPENDS <libs...>): every *Test.cpp of tests/<folder> into test_<folder>.
function(opv_add_test folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    string(REPLACE "/" "_" target "test_${folder}")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} opv_test_support GTest::gtest GTest::gmock)
    target_precompile_headers(${target} PRIVATE ${OPV_PCH_HEADERS} <gtest/gtest.h>)
    # Test files keep their small helpers in anonymous namespaces under the same names.
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=de_DE.UTF-8;TZ=Europe/Berlin"
        TIMEOUT 600)
endfunction()
