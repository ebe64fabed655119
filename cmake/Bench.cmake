# The benchmark command (scripts/bench.sh): the game's figures and the small
# bare programs they are compared with.
if(NOT benchmark_FOUND)
  return()
endif()

add_executable(kelbo_floor_draw "${CMAKE_SOURCE_DIR}/bench/floor/FloorDraw.cpp" "${CMAKE_SOURCE_DIR}/bench/floor/FloorFrame.cpp")
target_include_directories(kelbo_floor_draw PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(kelbo_floor_draw PRIVATE PkgConfig::SDL2)

# The window rows' bare program, and X11 with XTest for their real clicks.
add_executable(kelbo_floor_idle "${CMAKE_SOURCE_DIR}/bench/floor/FloorIdle.cpp")
target_link_libraries(kelbo_floor_idle PRIVATE PkgConfig::SDL2)
find_package(X11 REQUIRED)
if(NOT X11_XTest_FOUND)
  message(FATAL_ERROR "the benchmark needs XTest (Debian: libxtst-dev)")
endif()

add_executable(kelbo_bench
  "${CMAKE_SOURCE_DIR}/bench/window/WindowRows.cpp"
  "${CMAKE_SOURCE_DIR}/bench/KelboBench.cpp"
  "${CMAKE_SOURCE_DIR}/bench/BenchTable.cpp"
  "${CMAKE_SOURCE_DIR}/bench/floor/FloorSave.cpp"
  "${CMAKE_SOURCE_DIR}/bench/floor/FloorFrame.cpp")
target_include_directories(kelbo_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(kelbo_bench PRIVATE kelbo_game benchmark::benchmark X11::X11 X11::Xtst)
add_dependencies(kelbo_bench kelbo kelbo_floor_draw kelbo_floor_idle kelbo_assets)
