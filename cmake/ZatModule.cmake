# One static library per top-level folder, built from every .cpp below it.
#   *_test.cpp                     -> the folder's GoogleTest executable (<name>_tests)
#   *_testutil.cpp                 -> <name>_testutil, fixtures shared with the tests
#                                     of this folder and of the folders above it
#   *_fuzz.cpp                     -> one libFuzzer target each (ZAT_BUILD_FUZZ)
#   *_bench.cpp                    -> left to bench/
#   main.cpp                       -> left to the executable that owns it
# EXCLUDE takes regular expressions of paths that another target builds.
# With ZAT_THREAD_TESTS_ONLY (the ThreadSanitizer tree) a test program is built
# only from the test files that declare a test whose name says it uses threads
# (Thread, Lock, Concurren, Parallel, Worker, Race): the names ctest selects.
# New files are picked up without editing any CMakeLists.txt.
function(zat_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;TEST_LIBS;FUZZ_LIBS;EXCLUDE" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all_cpp CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(pattern ${M_EXCLUDE})
    list(FILTER all_cpp EXCLUDE REGEX "${pattern}")
  endforeach()
  set(lib_src ${all_cpp})
  list(FILTER lib_src EXCLUDE REGEX "(_test|_testutil|_fuzz|_bench)\\.cpp$")
  list(FILTER lib_src EXCLUDE REGEX "/main\\.cpp$")
  set(test_src ${all_cpp})
  list(FILTER test_src INCLUDE REGEX "_test\\.cpp$")
  set(testutil_src ${all_cpp})
  list(FILTER testutil_src INCLUDE REGEX "_testutil\\.cpp$")
  if(ZAT_THREAD_TESTS_ONLY)
    set(threaded_src)
    foreach(f ${test_src})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
      file(STRINGS ${f} declared REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|INSTANTIATE_[A-Z_]*)\\(")
      if(declared MATCHES "Thread|Lock|Concurren|Parallel|Worker|Race")
        list(APPEND threaded_src ${f})
      endif()
    endforeach()
    set(test_src ${threaded_src})
  endif()
  set(fuzz_src ${all_cpp})
  list(FILTER fuzz_src INCLUDE REGEX "_fuzz\\.cpp$")

  if(lib_src)
    add_library(${name} STATIC ${lib_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS} Threads::Threads)
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_LIBS} Threads::Threads)
  endif()

  # Every module library, for the benchmarks (bench/), which may use any.
  set_property(GLOBAL APPEND PROPERTY ZAT_MODULE_LIBS ${name})

  # Test fixtures of a module are a library of their own, so that the tests of
  # the modules above it can use them too.
  set(fixture_libs)
  if(ZAT_BUILD_TESTS)
    foreach(dep ${M_DEPS})
      if(TARGET ${dep}_testutil)
        list(APPEND fixture_libs ${dep}_testutil)
      endif()
    endforeach()
    if(testutil_src)
      add_library(${name}_testutil STATIC ${testutil_src})
      set_property(GLOBAL APPEND PROPERTY ZAT_MODULE_TESTUTIL_LIBS ${name}_testutil)
      target_link_libraries(${name}_testutil PUBLIC ${name} ${fixture_libs} GTest::gtest GTest::gmock)
      set(fixture_libs ${name}_testutil)
    endif()
  endif()

  if(ZAT_BUILD_TESTS AND test_src)
    add_executable(${name}_tests ${test_src})
    target_link_libraries(${name}_tests PRIVATE ${name} ${fixture_libs} ${M_TEST_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE ZAT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()

  if(ZAT_BUILD_FUZZ)
    foreach(f ${fuzz_src})
      get_filename_component(fname ${f} NAME_WE)
      add_executable(${fname} ${f})
      target_link_libraries(${fname} PRIVATE ${name} ${M_FUZZ_LIBS})
      # Compiled like the libraries (-fsanitize=fuzzer-no-link); only the
      # link brings in libFuzzer's main.
      target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
    endforeach()
  endif()
endfunction()
