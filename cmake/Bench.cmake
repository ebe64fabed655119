# The benchmark command (scripts/bench.sh): the game's figures and the small
# bare programs they are compared with.
if(NOT benchmark_FOUND)
  return()
endif()

add_executable(kelbo_floor_draw "${CMAKE_SOURCE_DIR}/bench/floor/FloorDraw.cpp" "${CMAKE_SOURCE_DIR}/bench/floor/FloorFrame.cpp")
target_include_directories(kelbo_floor_draw PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(kelbo_floor_draw PRIVATE PkgConfig::SDL2)

add_executable(kelbo_bench
  "${CMAKE_SOURCE_DIR}/bench/KelboBench.cpp"
  "${CMAKE_SOURCE_DIR}/bench/BenchTable.cpp"
  "${CMAKE_SOURCE_DIR}/bench/floor/FloorSave.cpp"
  "${CMAKE_SOURCE_DIR}/bench/floor/FloorFrame.cpp")
target_include_directories(kelbo_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(kelbo_bench PRIVATE kelbo_game benchmark::benchmark)
add_dependencies(kelbo_bench kelbo kelbo_floor_draw kelbo_assets)
