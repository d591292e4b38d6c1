# Helpers shared by every module of the suite.
#
# A module keeps one file pair per class in the folders of its source tree.
# Every folder that holds a header is on the module's public include path, so
# classes are included by their bare name ("UString.h").

# zuf_collect_module(<dir> <out_sources> <out_include_dirs>)
function(zuf_collect_module dir out_sources out_includes)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  # Fuzz harnesses are programs of their own, never part of the library.
  list(FILTER _srcs EXCLUDE REGEX "/(tests|bench|fuzz)/")
  list(FILTER _hdrs EXCLUDE REGEX "/(tests|bench|fuzz)/")
  set(_dirs ${dir})
  foreach(h ${_hdrs})
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND _dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  set(${out_sources} ${_srcs} PARENT_SCOPE)
  set(${out_includes} ${_dirs} PARENT_SCOPE)
endfunction()

# zuf_add_tests(<module> <libraries...>): one GoogleTest program per area
# folder of <module>/tests/ (tests/kernel -> <module>_kernel_tests), so that
# CTest keeps every core busy. Headers in tests/support/ serve every area
# (zuf_base/tests/support/ every module);
# tests/data/ holds fixtures; the fuzz folder is on the include path so that
# replay tests run kept inputs through the harnesses' own code.
#
# CTest runs each program once, as one process with its tests in a shuffled
# order: a sanitised process costs far more to start than most tests take,
# and one shuffled process proves that no test depends on another's leftovers.
# The seed is fixed so a failing order can be replayed.
set(ZUF_TEST_SHUFFLE_SEED 1217 CACHE STRING "Seed (1-99999) for the shuffled order of every test program")
function(zuf_add_tests module)
  if(NOT ZUF_TESTS)
    return()
  endif()
  file(GLOB _areas LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
  foreach(area_dir ${_areas})
    get_filename_component(area ${area_dir} NAME)
    if(NOT IS_DIRECTORY ${area_dir} OR area STREQUAL "support" OR area STREQUAL "data")
      continue()
    endif()
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${area_dir}/*.cpp)
    if(NOT _tests)
      continue()
    endif()
    set(target ${module}_${area}_tests)
    add_executable(${target} ${_tests})
    target_include_directories(${target} PRIVATE ${area_dir} ${CMAKE_CURRENT_SOURCE_DIR}/tests/support
                               ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
    # The base library's test helpers serve the tests of every module.
    if(NOT module STREQUAL "zuf_base")
      target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/zuf_base/tests/support)
    endif()
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
    set(_work ${CMAKE_CURRENT_BINARY_DIR}/tests/${area})
    file(MAKE_DIRECTORY ${_work})
    target_compile_definitions(${target} PRIVATE
      TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      TEST_BINARY_DIR="${_work}")
    add_test(NAME ${target}
             COMMAND ${target} --gtest_shuffle --gtest_random_seed=${ZUF_TEST_SHUFFLE_SEED}
             WORKING_DIRECTORY ${_work})
  endforeach()
endfunction()

# zuf_add_bench(<module> <libraries...>): one Google Benchmark program per
# file of <module>/bench/, so that what one benchmark installs (an allocator
# hook, say) never skews another.
function(zuf_add_bench module)
  if(NOT ZUF_BENCH)
    return()
  endif()
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${_benches})
    get_filename_component(name ${src} NAME_WE)
    set(target ${module}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
    # Benchmarks make their inputs and run their peers with the tests' tools.
    target_compile_definitions(${target} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/support
                               ${PROJECT_SOURCE_DIR}/zuf_base/tests/support)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()

# zuf_add_fuzz(<module> <libraries...>): one libFuzzer program per file of
# <module>/fuzz/ (fuzz/RleDecodeFuzz.cpp -> <module>_fuzz_RleDecodeFuzz),
# built only with ZUF_FUZZ. Seed inputs live in <module>/fuzz/corpus/<name>/;
# crash inputs a fuzzer finds go to the module's test data, where the normal
# tests run them through the same code.
function(zuf_add_fuzz module)
  if(NOT ZUF_FUZZ)
    return()
  endif()
  file(GLOB _fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src ${_fuzzers})
    get_filename_component(name ${src} NAME_WE)
    set(target ${module}_fuzz_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endforeach()
endfunction()
