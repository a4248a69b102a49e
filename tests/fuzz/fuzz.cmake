# gvn_session_fuzzer(<target> <replay test> <library> <corpus directory>)
#   A whole session of the program whose fuzz/ directory calls it, driven by
#   fuzz_session.cpp there: its kept corpus replayed as a test in every
#   build, and with GVN_FUZZ under clang its libFuzzer target. The
#   program's main.cpp is built in with main renamed, and host::Start
#   wrapped so that only the first start sets up the host.
option(GVN_FUZZ "build the libFuzzer targets (clang only)" OFF)
function(gvn_session_fuzzer target replay lib corpus)
  get_filename_component(program_dir ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  set(main_source ${program_dir}/main.cpp)
  # main as an ordinary function does not return 0 by itself; it never
  # falls off its end here, as host::End throws.
  set_source_files_properties(${main_source} PROPERTIES COMPILE_DEFINITIONS "main=ProgramMain"
                              COMPILE_OPTIONS "-Wno-return-type")
  set(sources fuzz_session.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/session.cpp ${main_source})
  set(wrap "-Wl,--wrap=_ZN4host5StartB5cxx11EiPPc")
  # The replay's one test is named after the target: every replay runs the
  # same test.
  if(GTest_FOUND)
    add_executable(${replay} ${sources} ${PROJECT_SOURCE_DIR}/clipper/fuzz/replay_test.cpp)
    target_link_libraries(${replay} PRIVATE ${lib} gvn_common gvn_host GTest::gtest GTest::gtest_main)
    target_compile_definitions(${replay} PRIVATE GVN_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/${corpus}")
    target_link_options(${replay} PRIVATE ${wrap})
    gtest_discover_tests(${replay} TEST_PREFIX "${target}." DISCOVERY_MODE PRE_TEST)
  endif()
  if(GVN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${lib} gvn_common gvn_host)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined ${wrap})
  endif()
endfunction()

# The libFuzzer targets, only with clang (as the clipper's):
#   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DGVN_FUZZ=ON \
#     -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -D_GLIBCXX_ASSERTIONS"
#   ninja -C build-fuzz gvnews_fuzz
#   tests/fuzz/make_seeds.py --out SEEDS
#   build-fuzz/bin/gvnews_fuzz -max_total_time=600 -max_len=20000 -dict=converters/news/fuzz/news.dict \
#     NEW_DIR SEEDS/gvnews_fuzz converters/news/fuzz/corpus
#   build-fuzz/bin/gvnews_fuzz -set_cover_merge=1 KEPT_DIR NEW_DIR   (the kept corpus, minimised)
