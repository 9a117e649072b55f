# The compiler cache and the linker for every tree.
#
# ccache (when installed and ZAT_CCACHE is on) keeps its files in
# ${XDG_CACHE_HOME:-$HOME/.cache}/ccache, capped at ZAT_CCACHE_SIZE. Paths
# below the source folder are hashed relative to it (base_dir) and the working
# folder is left out of the hash, so a fresh clone in another folder reuses
# what an earlier clone compiled. A launcher given on the command line
# (-DCMAKE_CXX_COMPILER_LAUNCHER=...) is kept as it is.
#
# mold (when installed and ZAT_FAST_LINKER is on) links every program.
option(ZAT_CCACHE "Compile through ccache when it is installed" ON)
set(ZAT_CCACHE_SIZE "8G" CACHE STRING "Size cap of the compiler cache")
option(ZAT_FAST_LINKER "Link with mold when it is installed" ON)

if(ZAT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ZAT_CCACHE_PROGRAM ccache)
  if(ZAT_CCACHE_PROGRAM)
    if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
      set(zat_ccache_dir $ENV{XDG_CACHE_HOME}/ccache)
    else()
      set(zat_ccache_dir $ENV{HOME}/.cache/ccache)
    endif()
    # pch_defines and time_macros: files compiled with the precompiled header
    # (cmake/ZatPch.cmake) are cached too. include_file_mtime/ctime: headers
    # of a fresh clone or freshly generated ones are as new as the compile.
    set(zat_launcher env
        CCACHE_DIR=${zat_ccache_dir}
        CCACHE_MAXSIZE=${ZAT_CCACHE_SIZE}
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${ZAT_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${zat_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${zat_launcher})
    message(STATUS "ccache: ${zat_ccache_dir} (cap ${ZAT_CCACHE_SIZE})")
  endif()
endif()

if(ZAT_FAST_LINKER)
  find_program(ZAT_MOLD_PROGRAM mold)
  if(ZAT_MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
    message(STATUS "linker: mold")
  endif()
endif()
