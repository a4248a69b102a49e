# gvn_program(<name> <sources...> [LIBS <libs...>])
#   One deliverable: executable <name> in the bin directory, on host + common;
#   the target `programs` builds every one of them and no test.
function(gvn_program name)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  add_executable(${name} ${P_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${P_LIBS} gvn_common gvn_host)
  set_property(GLOBAL APPEND PROPERTY GVN_PROGRAMS ${name})
endfunction()

# gvn_test(<name> <sources...> [LIBS <libs...>] [DEPENDS <programs...>])
#   A GoogleTest executable; DEPENDS names the programs its end-to-end
#   tests run, so they are built first.
function(gvn_test name)
  cmake_parse_arguments(T "" "" "LIBS;DEPENDS" ${ARGN})
  if(NOT GTest_FOUND)
    # A target never built, so what a directory sets on its tests still holds.
    add_executable(${name} EXCLUDE_FROM_ALL ${T_UNPARSED_ARGUMENTS})
    return()
  endif()
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gvn_kit gvn_common gvn_host
                        GTest::gtest GTest::gtest_main)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  # ../shared is found through the kit's default, so GVN_SHARED_DIR in the
  # environment of ctest can still point the tests elsewhere.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# gvn_bench_test(<name> <bench.py arguments...>)
#   A small run of bench/bench.py as a test, so the script keeps working; no
#   timing is asserted. Status 77 (../shared missing) counts as skipped.
function(gvn_bench_test name)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    return()
  endif()
  add_test(NAME ${name}
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/bench.py
                   --bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} --shared ${GVN_SHARED_DIR} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endfunction()
