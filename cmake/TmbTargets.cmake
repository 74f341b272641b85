# tmb_folder_library(NAME DEPS...)
# One static library from every .cpp of the current folder (recursively).
# A folder without sources yet gives an interface library, so dependants link.
function(tmb_folder_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# tmb_folder_tests(FOLDER LIBS... [APART FILTER...])
# One GoogleTest program per test folder; every case is registered with CTest.
# With whole-program tests, each APART filter (a GoogleTest filter, longest
# first) is a CTest test of its own, test_FOLDER_<filter>, and the program's
# test runs the rest: cases that take minutes and share no folder with the
# rest, which ctest then runs side by side.
function(tmb_folder_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "APART")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/bench_[^/]*\\.cpp$")
  if(NOT sources)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${arg_UNPARSED_ARGUMENTS} tmb_testsupport)
  if(TMB_WHOLE_PROGRAM_TESTS)
    # One process per program: start-up (GL, sound, sanitizer shadow memory)
    # is paid once per program instead of once per case.
    set(rest "")
    list(LENGTH arg_APART cost)
    foreach(filter ${arg_APART})
      string(REGEX REPLACE "[^A-Za-z0-9]+" "_" name "${filter}")
      string(REGEX REPLACE "^_|_$" "" name "${name}")
      add_test(NAME ${exe}_${name} COMMAND ${exe} --gtest_filter=${filter}
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      # Without timings from an earlier run ctest starts the costliest first.
      set_tests_properties(${exe}_${name} PROPERTIES COST ${cost})
      math(EXPR cost "${cost} - 1")
      string(APPEND rest ":${filter}")
    endforeach()
    if(rest)
      string(SUBSTRING "${rest}" 1 -1 rest)
      add_test(NAME ${exe} COMMAND ${exe} --gtest_filter=-${rest} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    else()
      add_test(NAME ${exe} COMMAND ${exe} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
  elseif(folder STREQUAL "app")
    # The application's cases share the program's folder: the whole-game
    # runs link the data folder beside it, where the start-up cases expect
    # none. Run in parallel they saw each other's link.
    gtest_discover_tests(${exe}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES RESOURCE_LOCK test_app_folder)
  else()
    gtest_discover_tests(${exe}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# tmb_folder_benchmarks(FOLDER LIBS...): every bench_*.cpp becomes one program.
function(tmb_folder_benchmarks folder)
  if(NOT TMB_BENCHMARKS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/bench_*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_include_directories(${stem} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${stem} PRIVATE ${ARGN} benchmark::benchmark_main)
  endforeach()
endfunction()
