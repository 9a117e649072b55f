# A precompiled header of the standard library and GoogleTest for the clang
# trees (ZAT_STD_PCH): parsing those headers is most of the cost of compiling
# one file on its own. It is built at configure time into a folder outside the
# checkout, named by a hash of the compiler, the flags and the header, so that
# every clone on this machine passes the same -include-pch path and the
# compiler cache (cmake/ZatCache.cmake) hits across clones.
#   zat_std_pch(<flags>...)  builds it if needed and adds it to every C++ file
function(zat_std_pch)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(STATUS "std pch: only with clang, off")
    return()
  endif()
  set(header ${CMAKE_SOURCE_DIR}/cmake/pch/std_pch.h)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(base_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  set(flags ${base_flags} ${ARGN} -std=c++20)
  file(READ ${header} content)
  string(SHA256 key "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION} ${flags} ${content}")
  string(SUBSTRING "${key}" 0 16 key)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache_home $ENV{XDG_CACHE_HOME})
  else()
    set(cache_home $ENV{HOME}/.cache)
  endif()
  set(dir ${cache_home}/zentu-pch/${key})
  set(pch ${dir}/std_pch.h.pch)

  # A trial compile tells whether the header is there and still matches the
  # system headers (a package upgrade invalidates it); if not, build it again
  # under a temporary name and rename it, so concurrent configures never see
  # half a file.
  set(trial ${CMAKE_BINARY_DIR}/CMakeFiles/zat_pch_trial.cpp)
  file(WRITE ${trial} "#include <vector>\nint zat_pch_trial() { return static_cast<int>(std::vector<int>{1}.size()); }\n")
  set(ok FALSE)
  if(EXISTS ${pch})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -include-pch ${pch} -fsyntax-only ${trial}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
      set(ok TRUE)
    endif()
  endif()
  if(NOT ok)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${header} ${dir}/std_pch.h)
    string(RANDOM LENGTH 8 tag)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -Xclang -fno-pch-timestamp -fpch-instantiate-templates
                            -x c++-header ${dir}/std_pch.h -o ${pch}.${tag}
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      file(REMOVE ${pch}.${tag})
      message(WARNING "std pch: could not be built, off:\n${err}")
      return()
    endif()
    file(RENAME ${pch}.${tag} ${pch})
    message(STATUS "std pch: built ${pch}")
  endif()
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include-pch;${pch}>")
endfunction()
