# Helpers shared by every module of the suite.
#
# A module keeps one file pair per class in the folders of its source tree.
# Every folder that holds a header is on the module's public include path, so
# classes are included by their bare name ("UString.h").

# _zuf_drop_program_dirs(<dir> <list var>): removes the files of <list var>
# that lie in a tests/, bench/ or fuzz/ folder below <dir>.
function(_zuf_drop_program_dirs dir var)
  set(_kept)
  foreach(f ${${var}})
    file(RELATIVE_PATH _rel ${dir} ${f})
    if(NOT "/${_rel}" MATCHES "/(tests|bench|fuzz)/")
      list(APPEND _kept ${f})
    endif()
  endforeach()
  set(${var} ${_kept} PARENT_SCOPE)
endfunction()

# zuf_collect_module(<dir> <out_sources> <out_include_dirs>)
function(zuf_collect_module dir out_sources out_includes)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  # Tests, benchmarks and fuzz harnesses are programs of their own, never part
  # of the library. Only the path below the module counts: a checkout in a
  # folder named "bench" or "tests" must keep its sources.
  _zuf_drop_program_dirs(${dir} _srcs)
  _zuf_drop_program_dirs(${dir} _hdrs)
  set(_dirs ${dir})
  foreach(h ${_hdrs})
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND _dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  set(${out_sources} ${_srcs} PARENT_SCOPE)
  set(${out_includes} ${_dirs} PARENT_SCOPE)
endfunction()

# _zuf_test_debug_info(<target>): the test build's test files carry no debug
# information. A tenth of their compile was writing line tables; the code
# under test keeps its own, so a sanitizer report still gives file and line
# in the libraries and function names in the test's own frames, and a
# failed assertion names its file and line itself.
function(_zuf_test_debug_info target)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -g0)
  endif()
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
    # ZUF_TESTS_NOT_AREAS names folders of tests/ that hold helper programs
    # of the module's tests rather than tests.
    if(NOT IS_DIRECTORY ${area_dir} OR area STREQUAL "support" OR area STREQUAL "data" OR area IN_LIST ZUF_TESTS_NOT_AREAS)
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
    # OpenMP's threads spin for a while after each parallel loop by default:
    # with a test program on every core, that time is taken from the others.
    set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "OMP_WAIT_POLICY=PASSIVE")
  endforeach()
endfunction()

# zuf_start_tests_early(test...): test programs of the calling folder that
# run for minutes (the window tests that measure at a hand's pace). CTest
# starts tests by number where it has no times of earlier runs (a fresh
# clone); these come late in the numbering and would then run on one core
# long after the others ran out of tests. A cost starts them first, beside
# the others; CTest's own times of earlier runs take its place.
function(zuf_start_tests_early)
  foreach(_t ${ARGN})
    if(TEST ${_t})
      set_tests_properties(${_t} PROPERTIES COST 100)
    endif()
  endforeach()
endfunction()

# zuf_find_qt_test(): Qt's test library (Qt5::Test) for the test programs of
# the calling folder. It hands its users the build folder as a definition,
# for finding test data beside the build (QFINDTESTDATA), which no test here
# uses; in the compile flags it would keep a clone in another folder from
# finding the test files in the compiler cache, so it is dropped.
function(zuf_find_qt_test)
  find_package(Qt5 REQUIRED COMPONENTS Test)
  get_target_property(_qt_test_defs Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
  if(_qt_test_defs)
    list(FILTER _qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
    set_property(TARGET Qt5::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS ${_qt_test_defs})
  endif()
endfunction()

# zuf_link_lookup_libraries_first(<program>): names the libraries that the
# workstation programs' load-time symbol look-ups mostly end in first among
# the program's own libraries. The loader looks every symbol up through all
# loaded libraries in turn, the program's own list first and then theirs,
# breadth first, and each library passed costs a test of its hash table
# (a cache miss or two): the programs load some 140 libraries, and the
# 53,000 look-ups of a start passed 37 of them on average, the XML parser's
# 8,500 (of its own symbols) 32, the crypto library's 3,900 49. Call it
# before any other target_link_libraries of the program. Each symbol still
# ends in one definition for the whole process; only the copy of a C++
# template's type data, identical in every library that has one, may be
# another library's.
function(zuf_link_lookup_libraries_first program)
  find_package(XercesC REQUIRED)
  find_package(OpenSSL 3 REQUIRED)
  find_package(DCMTK CONFIG REQUIRED)
  find_package(SQLite3 REQUIRED)
  # As link options, which come before the program's own libraries (and
  # are not sorted after the libraries that need them).
  set(_first XercesC::XercesC zuf_gui OpenSSL::Crypto gaugework DCMTK::dcmdata zuf_base SQLite::SQLite3
             spdlog::spdlog halden DCMTK::oflog DCMTK::dcmnet)
  set(_files "")
  foreach(_library ${_first})
    list(APPEND _files "$<TARGET_LINKER_FILE:${_library}>")
  endforeach()
  # The C++ library first of all: every library's copies of its inline
  # functions then bind to its own, as they did before.
  target_link_options(${program} PRIVATE "LINKER:--push-state,--no-as-needed" -lstdc++ ${_files} "LINKER:--pop-state")
  target_link_libraries(${program} PRIVATE ${_first})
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

# zuf_fuzz_program(<target>): makes <target> a libFuzzer program in fuzz/
# of the build folder, one of zuf_fuzz_targets. In the fuzz build every file
# carries the fuzzer's coverage; in the sanitised test build made with clang
# (ZUF_FUZZ_IN_TESTS) only the program's own file does, over the test
# build's libraries: there the programs are built so that code the fuzz
# compiler refuses cannot land, and scripts/fuzz.sh runs them from the fuzz
# build.
function(zuf_fuzz_program target)
  if(NOT ZUF_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(zuf_fuzz_targets ${target})
endfunction()

# zuf_add_fuzz(<module> <libraries...>): one libFuzzer program per file of
# <module>/fuzz/ (fuzz/RleDecodeFuzz.cpp -> <module>_fuzz_RleDecodeFuzz),
# built with ZUF_FUZZ or ZUF_FUZZ_IN_TESTS. Seed inputs live in
# <module>/fuzz/corpus/<name>/; crash inputs a fuzzer finds go to the
# module's test data, where the normal tests run them through the same code.
function(zuf_add_fuzz module)
  if(NOT ZUF_FUZZ_PROGRAMS)
    return()
  endif()
  file(GLOB _fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src ${_fuzzers})
    get_filename_component(name ${src} NAME_WE)
    set(target ${module}_fuzz_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN})
    zuf_fuzz_program(${target})
  endforeach()
endfunction()

# The standard headers most files of the tree include.
set(ZUF_STD_PCH_HEADERS
    <algorithm> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <future> <map> <memory> <mutex> <random> <set> <sstream> <string> <thread> <utility> <vector>)
# What every test program compiles first: GoogleTest and those standard
# headers. With ZUF_PCH they are precompiled once, in the zuf_test_pch
# program, and every test program reuses that header: parsing them is most
# of the work of compiling a test file. (GoogleMock stays out: few test
# files use it, and it would make every use of the header slower.)
set(ZUF_TEST_PCH_HEADERS <gtest/gtest.h> ${ZUF_STD_PCH_HEADERS})

# The test files of a program are compiled in batches, each batch one
# translation unit that includes its files (ZUF_UNITY_TESTS): most of the
# work of a test file is instantiating and generating the same GoogleTest,
# standard and project templates as its neighbours, which a batch does once.
# The batch files include their test files by paths relative to themselves,
# so they read the same in every clone (the compiler cache serves a clone in
# another folder); messages, debug lines and sanitizer reports still name
# each test file and its own line numbers.
#
# What a test author keeps in mind, since the files of a program share
# translation units (which files share one changes as files come and go):
# - A name a file keeps to itself (an anonymous-namespace or static helper,
#   constant, fixture, alias) must differ from every such name in the other
#   test files of the program: give it a name of the file's subject
#   (kTrackingWidth, not kWidth), or move a helper several files share to
#   tests/support/. Test suite names are distinct per program anyway.
# - A macro a file defines is #undef'd at the end of the file.
# - A using-directive at file scope reaches the files after it: where it
#   makes a name ambiguous there, spell the name out instead.
# - A file that cannot share a translation unit (it defines a macro that
#   must come before a header's first inclusion, say) is kept alone with
#   the source property ZUF_UNITY_ALONE set to the reason, in the module's
#   CMakeLists.txt.
# Wrapping each file in a namespace of its own is no way out: the file's own
# #includes would land inside it. Instead scripts/unity-names.py
# reads the program's batched files before they are compiled and stops the
# build with the names two files share and the macros a file leaves
# defined, so a clash is reported as such rather than as a puzzling error,
# or not at all where a file would quietly call another file's overload.
option(ZUF_UNITY_TESTS "Compile the test files of a program in batches" ON)
# 16 rather than 8: the measurement package's test programs, the largest,
# compiled in a quarter less time (two batches of 8 files, 48 s; one of 16,
# 35 s), and a program of up to 16 files is one compile.
set(ZUF_UNITY_BATCH 16 CACHE STRING "Test files per batch with ZUF_UNITY_TESTS")

# _zuf_batchable_source(<target's folder> <source> <out>): the source's full
# path when it is a C++ file of the checkout's own that is not kept alone on
# purpose, else nothing. Generated files (a program's path constants, which
# differ from clone to clone) stay out of every batch.
function(_zuf_batchable_source src_dir src out)
  set(${out} "" PARENT_SCOPE)
  if(src MATCHES "\\$<" OR NOT src MATCHES "\\.cpp$")
    return()
  endif()
  get_filename_component(_abs "${src}" ABSOLUTE BASE_DIR "${src_dir}")
  string(FIND "${_abs}" "${PROJECT_SOURCE_DIR}/" _in_source)
  string(FIND "${_abs}" "${PROJECT_BINARY_DIR}/" _in_build)
  get_source_file_property(_alone "${_abs}" DIRECTORY "${src_dir}" ZUF_UNITY_ALONE)
  if(_in_source EQUAL 0 AND NOT _in_build EQUAL 0 AND NOT _alone)
    set(${out} "${_abs}" PARENT_SCOPE)
  endif()
endfunction()

# _zuf_unity_test_program(<target> <batch folder>): replaces the program's
# test files by batch files that include them.
function(_zuf_unity_test_program target dir)
  get_target_property(_auto_moc ${target} AUTOMOC)
  get_target_property(_auto_uic ${target} AUTOUIC)
  if(_auto_moc OR _auto_uic)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_src_dir ${target} SOURCE_DIR)
  set(_kept)
  set(_batched)
  foreach(src ${_srcs})
    _zuf_batchable_source("${_src_dir}" "${src}" _abs)
    if(_abs)
      list(APPEND _batched "${_abs}")
    else()
      list(APPEND _kept "${src}")
    endif()
  endforeach()
  list(LENGTH _batched _count)
  if(_count LESS 2)
    return()
  endif()
  set(_index 0)
  set(_in_batch 0)
  set(_content "")
  set(_batch_files)
  foreach(src ${_batched})
    if(_in_batch EQUAL 0)
      set(_content "// Generated by CMake: one batch of the program's test files.\n")
    endif()
    file(RELATIVE_PATH _rel "${dir}" "${src}")
    string(APPEND _content "#include \"${_rel}\"\n")
    math(EXPR _in_batch "${_in_batch} + 1")
    list(LENGTH _batched _n)
    math(EXPR _pos "${_index} * ${ZUF_UNITY_BATCH} + ${_in_batch}")
    if(_in_batch EQUAL ZUF_UNITY_BATCH OR _pos EQUAL _n)
      set(_file "${dir}/${target}_${_index}.cpp")
      file(CONFIGURE OUTPUT "${_file}" CONTENT "${_content}" @ONLY)
      list(APPEND _batch_files "${_file}")
      math(EXPR _index "${_index} + 1")
      set(_in_batch 0)
    endif()
  endforeach()
  # The check of the batched files' names runs before any of them is
  # compiled, and again only when one of them changes.
  set(_stamp "${dir}/${target}.names")
  add_custom_command(OUTPUT "${_stamp}"
                     COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-names.py "${_stamp}" ${target}
                             ${_batched}
                     DEPENDS ${PROJECT_SOURCE_DIR}/scripts/unity-names.py ${_batched}
                     COMMENT "Checking that the test files of ${target} can share batches" VERBATIM)
  add_custom_target(${target}_names DEPENDS "${_stamp}")
  add_dependencies(${target} ${target}_names)
  set_property(TARGET ${target} PROPERTY SOURCES ${_kept} ${_batch_files})
  # GCC warns of a fixture in an anonymous namespace of an included file, as
  # a header's would be one type per including file; a batch's test files
  # are included once, by their batch.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${_batch_files} TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS "-Wno-subobject-linkage")
  endif()
endfunction()

# The files of a library are compiled in batches too (ZUF_UNITY_LIBS), for
# the same reason: a library file's own code is small beside the headers
# and templates it shares with its neighbours. Unlike test files, nobody
# renames anything for it: scripts/unity-names.py --library reads the
# library's files at configure time and arranges the batches, folder by
# folder (a file added or changed moves only the batches of its own
# folder). Two files that declare the same name at namespace scope never
# share a batch; a file is compiled alone when it keeps to itself a name one
# of the library's headers also declares, leaves a macro defined, defines
# one before an #include or #undef's one it did not define, carries a
# using-directive at namespace scope or leaves a #pragma in force; and so
# are generated files, files with compile settings of their own and files
# with the source property ZUF_UNITY_ALONE. Before a library's files are
# compiled, the build reads them again: a file whose edit makes its batch
# no longer hold stops the build with its name and the reason, and the
# next build configures again and batches it anew.
option(ZUF_UNITY_LIBS "Compile the files of a library in batches" ON)
set(ZUF_UNITY_LIB_BATCH 8 CACHE STRING "Library files per batch with ZUF_UNITY_LIBS")

# _zuf_project_include_dirs(<target> <out>): the checkout's folders the
# target's files may include headers from (its own and those its linked
# libraries hand on).
function(_zuf_project_include_dirs target out)
  set(_dirs)
  set(_seen ${target})
  set(_queue)
  get_target_property(_inc ${target} INCLUDE_DIRECTORIES)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  while(TRUE)
    if(_inc)
      list(APPEND _dirs ${_inc})
    endif()
    if(_libs)
      foreach(lib ${_libs})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(TARGET "${lib}" AND NOT lib IN_LIST _seen)
          get_target_property(_imported "${lib}" IMPORTED)
          if(NOT _imported)
            list(APPEND _seen "${lib}")
            list(APPEND _queue "${lib}")
          endif()
        endif()
      endforeach()
    endif()
    list(LENGTH _queue _left)
    if(_left EQUAL 0)
      break()
    endif()
    list(POP_FRONT _queue _next)
    get_target_property(_inc ${_next} INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(_libs ${_next} INTERFACE_LINK_LIBRARIES)
  endwhile()
  set(_kept)
  foreach(d ${_dirs})
    string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" d "${d}")
    string(FIND "${d}/" "${PROJECT_SOURCE_DIR}/" _in_source)
    string(FIND "${d}/" "${PROJECT_BINARY_DIR}/" _in_build)
    if(_in_source EQUAL 0 AND NOT _in_build EQUAL 0 AND NOT d MATCHES "\\$<")
      list(APPEND _kept "${d}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _kept)
  set(${out} ${_kept} PARENT_SCOPE)
endfunction()

# _zuf_unity_library_candidates(<target> <out>): the library's files that
# may share a batch as far as CMake knows: its own C++ files in the
# checkout, without compile settings of their own.
function(_zuf_unity_library_candidates target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
    return()
  endif()
  # Qt's form compiler and CMake's own batching go their own ways.
  get_target_property(_auto_uic ${target} AUTOUIC)
  get_target_property(_unity ${target} UNITY_BUILD)
  if(_auto_uic OR _unity)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_src_dir ${target} SOURCE_DIR)
  set(_candidates)
  foreach(src ${_srcs})
    _zuf_batchable_source("${_src_dir}" "${src}" _abs)
    if(NOT _abs)
      continue()
    endif()
    set(_own FALSE)
    foreach(prop SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_DEFINITIONS COMPILE_OPTIONS
                 COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(_value "${_abs}" DIRECTORY "${_src_dir}" ${prop})
      if(_value)
        set(_own TRUE)
      endif()
    endforeach()
    get_source_file_property(_language "${_abs}" DIRECTORY "${_src_dir}" LANGUAGE)
    if(_language AND NOT _language STREQUAL "CXX")
      set(_own TRUE)
    endif()
    if(NOT _own)
      list(APPEND _candidates "${_abs}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _candidates)
  list(LENGTH _candidates _count)
  if(_count GREATER 1)
    set(${out} ${_candidates} PARENT_SCOPE)
  endif()
endfunction()

# _zuf_unity_libraries(<batch folder> <targets...>): batches the files of
# the libraries among <targets>.
function(_zuf_unity_libraries dir)
  set(_libs)
  foreach(target ${ARGN})
    _zuf_unity_library_candidates(${target} _candidates)
    if(NOT _candidates)
      continue()
    endif()
    list(APPEND _libs ${target})
    set(_candidates_${target} ${_candidates})
    list(JOIN _candidates "\n" _text)
    file(CONFIGURE OUTPUT "${dir}/${target}.sources" CONTENT "${_text}\n" @ONLY)
    _zuf_project_include_dirs(${target} _inc)
    set(_headers)
    foreach(d ${_inc})
      file(GLOB _h "${d}/*.h" "${d}/*.hpp")
      list(APPEND _headers ${_h})
    endforeach()
    list(REMOVE_DUPLICATES _headers)
    list(SORT _headers)
    set(_headers_${target} ${_headers})
    list(JOIN _headers "\n" _text)
    file(CONFIGURE OUTPUT "${dir}/${target}.headers" CONTENT "${_text}\n" @ONLY)
  endforeach()
  if(NOT _libs)
    return()
  endif()
  # One run for every library: a header many libraries include is read once.
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-names.py --library
                          ${ZUF_UNITY_LIB_BATCH} "${dir}" ${_libs}
                  RESULT_VARIABLE _result ERROR_VARIABLE _error)
  if(NOT _result EQUAL 0)
    message(WARNING "The library files are compiled one by one: scripts/unity-names.py failed: ${_error}")
    return()
  endif()
  set(_all_batched 0)
  set(_all_batches 0)
  set(_all_alone 0)
  foreach(target ${_libs})
    set(_plan "${dir}/${target}.batches")
    # The build rewrites the plan when the files' batches change: the next
    # build configures again.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_plan}")
    file(STRINGS "${_plan}" _lines)
    set(_keys)
    set(_batched)
    set(_batch_dir "${dir}/${target}")
    foreach(line ${_lines})
      if(line MATCHES "^batch\t([^\t]*)\t([0-9]+)\t([^\t]*)")
        file(RELATIVE_PATH _name "${PROJECT_SOURCE_DIR}" "${CMAKE_MATCH_1}")
        string(REPLACE "/" "." _name "${_name}.${CMAKE_MATCH_2}")
        list(APPEND _keys "${_name}")
        list(APPEND _in_${_name} "${CMAKE_MATCH_3}")
        list(APPEND _batched "${CMAKE_MATCH_3}")
      elseif(line MATCHES "^alone\t")
        math(EXPR _all_alone "${_all_alone} + 1")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _keys)
    set(_batch_files)
    foreach(key ${_keys})
      set(_content "// Generated by CMake: files of ${target} compiled as one translation unit.\n")
      foreach(src ${_in_${key}})
        file(RELATIVE_PATH _rel "${_batch_dir}" "${src}")
        string(APPEND _content "#include \"${_rel}\"\n")
      endforeach()
      unset(_in_${key})
      set(_file "${_batch_dir}/${key}.cpp")
      file(CONFIGURE OUTPUT "${_file}" CONTENT "${_content}" @ONLY)
      list(APPEND _batch_files "${_file}")
    endforeach()
    # Batches of earlier configurations are left out of the build; removing
    # them keeps the folder readable.
    file(GLOB _old "${_batch_dir}/*.cpp")
    foreach(f ${_old})
      if(NOT f IN_LIST _batch_files)
        file(REMOVE "${f}")
      endif()
    endforeach()
    if(NOT _batch_files)
      continue()
    endif()
    list(LENGTH _batched _nb)
    list(LENGTH _batch_files _nf)
    math(EXPR _all_batched "${_all_batched} + ${_nb}")
    math(EXPR _all_batches "${_all_batches} + ${_nf}")

    get_target_property(_srcs ${target} SOURCES)
    get_target_property(_src_dir ${target} SOURCE_DIR)
    set(_kept)
    foreach(src ${_srcs})
      if(NOT src MATCHES "\\$<")
        get_filename_component(_abs "${src}" ABSOLUTE BASE_DIR "${_src_dir}")
        if(_abs IN_LIST _batched)
          continue()
        endif()
      endif()
      list(APPEND _kept "${src}")
    endforeach()
    # Qt's meta-object compiler finds the headers to read by the sources
    # beside them: the headers of the batched files are named to it.
    get_target_property(_auto_moc ${target} AUTOMOC)
    set(_moc_headers)
    if(_auto_moc)
      foreach(src ${_batched})
        string(REGEX REPLACE "\\.cpp$" "" _stem "${src}")
        foreach(ext .h .hpp)
          if(EXISTS "${_stem}${ext}")
            list(APPEND _moc_headers "${_stem}${ext}")
          endif()
        endforeach()
      endforeach()
    endif()
    set_property(TARGET ${target} PROPERTY SOURCES ${_kept} ${_batch_files} ${_moc_headers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${_batch_files} TARGET_DIRECTORY ${target}
                                  PROPERTIES COMPILE_OPTIONS "-Wno-subobject-linkage")
    endif()

    # The build's own look at the files, before any batch is compiled.
    set(_stamp "${dir}/${target}.names")
    add_custom_command(OUTPUT "${_stamp}"
                       COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-names.py --library-check
                               "${_stamp}" ${ZUF_UNITY_LIB_BATCH} "${dir}" ${target}
                       DEPENDS ${PROJECT_SOURCE_DIR}/scripts/unity-names.py "${dir}/${target}.sources"
                               "${dir}/${target}.headers" ${_candidates_${target}} ${_headers_${target}}
                       COMMENT "Checking that the files of ${target} can share their batches" VERBATIM)
    add_custom_target(${target}_names DEPENDS "${_stamp}")
    add_dependencies(${target} ${target}_names)
  endforeach()
  message(STATUS "Library files: ${_all_batched} in ${_all_batches} batches, ${_all_alone} compiled alone "
                 "(the batches and the reasons are in ${dir}/<library>.batches)")
endfunction()

# A test program is an executable that links GoogleTest.
function(_zuf_is_test_program target out)
  set(_is FALSE)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "EXECUTABLE")
    get_target_property(_libs ${target} LINK_LIBRARIES)
    if(_libs MATCHES "GTest::")
      set(_is TRUE)
    endif()
  endif()
  set(${out} ${_is} PARENT_SCOPE)
endfunction()

function(_zuf_targets_below dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${_subdirs})
    _zuf_targets_below(${sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# zuf_finish_targets(): called once, after every module is added.
# - For every program (test programs and the others alike), definitions that
#   name a place in the checkout or the build (TEST_DATA_DIR="<source>/...",
#   "$<TARGET_FILE:...>") leave the compiler flags: the macro names a
#   constant defined in a small generated file of the program instead, and
#   the declarations of all such constants come in one generated header
#   (with the precompiled header in test programs, forced in elsewhere). So
#   no compile command holds the checkout's path, and a clone in another
#   folder finds its objects in the compiler cache. The macro still stands
#   for a C string (std::string(TEST_DATA_DIR) + ...), but no longer for a
#   literal that can be pasted to another one.
# - Test programs link the counting layer of the tests' heap bound
#   (zuf_test_heap_limit, zuf_base/tests/support/HeapLimit.h).
# - Test programs get the precompiled GoogleTest and standard headers of
#   zuf_test_pch.
# - Built with clang, every library gets the standard headers precompiled
#   once in zuf_lib_pch: parsing them was a third of the work of compiling
#   a library file, and clang reads a precompiled header's declarations as
#   a file uses them. (gcc loads the whole header into every file, which
#   cost about two seconds a file, more than most library files take to
#   compile: its libraries have none.)
function(zuf_finish_targets)
  _zuf_targets_below(${PROJECT_SOURCE_DIR} _all)
  set(_dir ${PROJECT_BINARY_DIR}/build_paths)
  set(_names)
  set(_programs)
  set(_tests)
  set(_with_paths)
  foreach(target ${_all})
    get_target_property(_type ${target} TYPE)
    if(NOT _type STREQUAL "EXECUTABLE")
      continue()
    endif()
    list(APPEND _programs ${target})
    _zuf_is_test_program(${target} _is)
    if(_is)
      list(APPEND _tests ${target})
      # The server that runs the test's python3 peers (RunProgram.h).
      target_compile_definitions(${target} PRIVATE
        ZUF_PYTHON_PEER_SERVER="${PROJECT_SOURCE_DIR}/zuf_base/tests/support/python_peer_server.py")
    endif()
    get_target_property(_defs ${target} COMPILE_DEFINITIONS)
    if(NOT _defs)
      continue()
    endif()
    set(_kept)
    set(_constants "// Generated by CMake: the places the program finds its data and helpers.\n")
    set(_moved FALSE)
    foreach(def ${_defs})
      if(def MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(\".*\")$")
        set(_name ${CMAKE_MATCH_1})
        set(_value ${CMAKE_MATCH_2})
        string(FIND "${_value}" "${PROJECT_SOURCE_DIR}" _in_source)
        string(FIND "${_value}" "${PROJECT_BINARY_DIR}" _in_build)
        string(FIND "${_value}" "$<" _genex)
        if(NOT _in_source EQUAL -1 OR NOT _in_build EQUAL -1 OR NOT _genex EQUAL -1)
          list(APPEND _kept "${_name}=zuf_build_path_${_name}")
          string(APPEND _constants "extern \"C\" const char zuf_build_path_${_name}[] = ${_value};\n")
          list(APPEND _names ${_name})
          set(_moved TRUE)
          continue()
        endif()
      endif()
      list(APPEND _kept "${def}")
    endforeach()
    if(_moved)
      set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS "${_kept}")
      file(GENERATE OUTPUT ${_dir}/${target}.cpp CONTENT "${_constants}" TARGET ${target})
      target_sources(${target} PRIVATE ${_dir}/${target}.cpp)
      # Source properties belong to a folder: this one is the target's.
      set_source_files_properties(${_dir}/${target}.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      list(APPEND _with_paths ${target})
    endif()
  endforeach()

  # The declarations of every such constant, in one header that has no path
  # in it (C programs read it too).
  list(REMOVE_DUPLICATES _names)
  list(SORT _names)
  set(_decls "// Generated by CMake: the places programs find their data and helpers.\n#pragma once\n")
  string(APPEND _decls "#ifdef __cplusplus\nextern \"C\" {\n#endif\n")
  foreach(name ${_names})
    string(APPEND _decls "extern const char zuf_build_path_${name}[];\n")
  endforeach()
  string(APPEND _decls "#ifdef __cplusplus\n}\n#endif\n")
  file(CONFIGURE OUTPUT ${_dir}/include/ZufBuildPaths.h CONTENT "${_decls}" @ONLY)

  # clang writes the times of the header's files into a precompiled header,
  # so that a fresh clone (its files all new) made a header of other bytes
  # from the same sources and missed the compiler cache with every file that
  # uses it. Without them the header is the same for the same sources; the
  # build, not the compiler, sees a changed header and makes it again.
  set(ZUF_PCH_STABLE_OPTION)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(ZUF_PCH_STABLE_OPTION "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  set(_pch FALSE)
  if(ZUF_PCH AND _tests)
    set(_pch TRUE)
    add_executable(zuf_test_pch EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/TestPchMain.cpp)
    target_link_libraries(zuf_test_pch PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
    target_include_directories(zuf_test_pch PRIVATE ${_dir}/include)
    target_precompile_headers(zuf_test_pch PRIVATE ${ZUF_TEST_PCH_HEADERS} <ZufBuildPaths.h>)
    # A precompiled header serves only files compiled as position-independent
    # as it was. Qt makes its users compile with -fPIC, other programs get
    # -fPIE: every test program and the header use -fPIC (the last such
    # option counts), or the Qt programs' files would parse it all again.
    target_compile_options(zuf_test_pch PRIVATE -fPIC ${ZUF_PCH_STABLE_OPTION})
    _zuf_test_debug_info(zuf_test_pch)
  endif()
  if(ZUF_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_library(zuf_lib_pch OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/LibPchMain.cpp)
    target_precompile_headers(zuf_lib_pch PRIVATE ${ZUF_STD_PCH_HEADERS})
    # Library files are position-independent; a precompiled header serves
    # only files compiled as it was.
    set_target_properties(zuf_lib_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(zuf_lib_pch PRIVATE ${ZUF_PCH_STABLE_OPTION})
    foreach(target ${_all})
      get_target_property(_type ${target} TYPE)
      # A library that exports everything is compiled with another
      # visibility, and one compiled for OpenMP with another language: the
      # header serves neither.
      get_target_property(_visibility ${target} CXX_VISIBILITY_PRESET)
      get_target_property(_links ${target} LINK_LIBRARIES)
      if(_type MATCHES "^(SHARED|STATIC|MODULE|OBJECT)_LIBRARY$" AND _visibility STREQUAL "hidden" AND
         NOT "${_links}" MATCHES "OpenMP::")
        target_precompile_headers(${target} REUSE_FROM zuf_lib_pch)
      endif()
    endforeach()
  endif()
  if(ZUF_UNITY_LIBS)
    _zuf_unity_libraries(${_dir}/unity ${_all})
  endif()
  foreach(target ${_programs})
    if(ZUF_UNITY_TESTS AND target IN_LIST _tests)
      _zuf_unity_test_program(${target} ${_dir}/unity)
    endif()
    if(target IN_LIST _tests)
      _zuf_test_debug_info(${target})
      # The counting layer of the tests' heap bound (HeapLimit.h).
      if(TARGET zuf_test_heap_limit)
        set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES zuf_test_heap_limit)
      endif()
    endif()
    if(_pch AND target IN_LIST _tests)
      target_include_directories(${target} PRIVATE ${_dir}/include)
      target_precompile_headers(${target} REUSE_FROM zuf_test_pch)
      target_compile_options(${target} PRIVATE -fPIC)
    elseif(target IN_LIST _tests OR target IN_LIST _with_paths)
      target_include_directories(${target} PRIVATE ${_dir}/include)
      target_compile_options(${target} PRIVATE "SHELL:-include ZufBuildPaths.h")
    endif()
  endforeach()
endfunction()
