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
  list(FILTER _srcs EXCLUDE REGEX "/(tests|bench)/")
  list(FILTER _hdrs EXCLUDE REGEX "/(tests|bench)/")
  set(_dirs ${dir})
  foreach(h ${_hdrs})
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND _dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  set(${out_sources} ${_srcs} PARENT_SCOPE)
  set(${out_includes} ${_dirs} PARENT_SCOPE)
endfunction()

# zuf_add_tests(<module> <libraries...>): one GoogleTest program per module,
# built from <module>/tests/*.cpp, with the fixture folder passed in.
function(zuf_add_tests module)
  if(NOT ZUF_TESTS)
    return()
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _tests)
    return()
  endif()
  set(target ${module}_tests)
  add_executable(${target} ${_tests})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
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
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()
