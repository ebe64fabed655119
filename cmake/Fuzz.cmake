# libFuzzer targets for the readers of outside input: the save file, the text
# tables and the scene layouts. Built only in the clang sanitizer build.
# The test run replays each committed corpus and fuzzes each target for
# KELBO_FUZZ_SECONDS; scripts/fuzz.sh fuzzes for as long as wanted.
if(NOT (KELBO_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
  return()
endif()
set(KELBO_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test run")
foreach(target save csv scene)
  add_executable(fuzz_${target} "${CMAKE_SOURCE_DIR}/fuzz/fuzz_${target}.cpp")
  target_link_libraries(fuzz_${target} PRIVATE kelbo_game)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  set(_corpus "${CMAKE_SOURCE_DIR}/fuzz/corpus/${target}")
  set(_work "${CMAKE_BINARY_DIR}/fuzz-corpus/${target}")
  # The save reader must see inputs far past libFuzzer's 4 KiB default, and
  # the tokens that nest them deep.
  set(_opts "")
  if(target STREQUAL "save")
    set(_opts "-max_len=131072 -dict=${CMAKE_SOURCE_DIR}/fuzz/save.dict")
  endif()
  add_test(NAME fuzz.replay.${target} COMMAND fuzz_${target} -runs=0 "${_corpus}")
  # New inputs go to the build folder's corpus; the committed one is only read.
  add_test(NAME fuzz.run.${target}
           COMMAND "${CMAKE_COMMAND}" -E env ${KELBO_SANITIZER_ENV}
                   sh -c "mkdir -p '${_work}' && exec '$<TARGET_FILE:fuzz_${target}>' -max_total_time=${KELBO_FUZZ_SECONDS} -print_final_stats=1 -timeout=10 -rss_limit_mb=1024 ${_opts} '${_work}' '${_corpus}'")
  set_tests_properties(fuzz.replay.${target} PROPERTIES ENVIRONMENT "${KELBO_SANITIZER_ENV}")
  # Run them one after another so each gets a whole core.
  set_tests_properties(fuzz.run.${target} PROPERTIES RUN_SERIAL TRUE TIMEOUT 120)
endforeach()
