# KELBO_SANITIZE=ON builds everything (game, tests, tools) with AddressSanitizer
# and UndefinedBehaviorSanitizer; any report fails the test that caused it.
# With clang the same build also makes the libFuzzer targets (cmake/Fuzz.cmake).
option(KELBO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KELBO_SANITIZE)
  set(_kelbo_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_kelbo_san})
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Coverage for the fuzzers in every object, so one build serves both.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  # Every test runs with leak checking on and stops at the first report.
  set(KELBO_SANITIZER_ENV
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
