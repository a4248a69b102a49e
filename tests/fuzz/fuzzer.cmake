# gvn_session_fuzzer(<target> <replay test> <source> <corpus> LIBS <libs...>
#                    [MAIN <the program's main source>])
#   A program's whole session under arbitrary input (see session.h): its
#   kept corpus replayed as a test in every build, and with GVN_FUZZ under
#   clang its libFuzzer target. A program whose session lives in its main
#   has that source built in with main renamed, and host::Start wrapped so
#   that only the first start sets up the host.
include_guard(GLOBAL)
option(GVN_FUZZ "build the libFuzzer targets (clang only)" OFF)
function(gvn_session_fuzzer target replay source corpus)
  cmake_parse_arguments(F "" "MAIN" "LIBS" ${ARGN})
  set(sources ${source})
  set(wrap "")
  if(F_MAIN)
    set_source_files_properties(${F_MAIN} PROPERTIES COMPILE_DEFINITIONS "main=ProgramMain")
    list(APPEND sources ${F_MAIN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/start_once.cpp)
    set(wrap "-Wl,--wrap=_ZN4host5StartB5cxx11EiPPc")
  endif()
  gvn_test(${replay} ${sources} ${PROJECT_SOURCE_DIR}/clipper/fuzz/replay_test.cpp LIBS ${F_LIBS})
  target_compile_definitions(${replay} PRIVATE GVN_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/${corpus}")
  target_link_options(${replay} PRIVATE ${wrap})
  if(GVN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${F_LIBS} gvn_common gvn_host)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined ${wrap})
  endif()
endfunction()

# The libFuzzer targets, only with clang (as the clipper's):
#   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DGVN_FUZZ=ON \
#     -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -D_GLIBCXX_ASSERTIONS"
#   ninja -C build-fuzz gvmotto_fuzz
#   build-fuzz/bin/gvmotto_fuzz -max_total_time=600 -dict=$PWD/taglines/fuzz/motto.dict \
#     $PWD/NEW_DIR $PWD/taglines/fuzz/corpus
# The paths are absolute: a session changes its current directory, and the
# fuzzer reads the corpus (and writes what it finds) after the first one.
