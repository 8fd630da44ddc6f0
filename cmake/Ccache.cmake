# ccache as compiler launcher; the base directory makes a clean clone in another folder hit the cache.
find_program(OPV_CCACHE ccache)
if(OPV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${OPV_CCACHE})
endif()
