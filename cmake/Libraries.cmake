# The code in three object libraries (object files, so that self-registering
# behaviours and handlers are never dropped by the linker):
#   kelbo_engine        src/engine: scene tree, behaviours, tweens, input, the loop
#   kelbo_platform      src/backend (window and headless), src/adservice
#   kelbo_game_objects  everything else: the game's subsystems and entry points
# and kelbo_game, the whole program for an executable to link.
#
# The engine and the platform code are compiled against an include folder that
# holds only the source folders they may use, so including a game header from
# them fails to compile (the include-check test keeps it that way).

file(GLOB_RECURSE KELBO_ENGINE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/*.cpp")
file(GLOB_RECURSE KELBO_PLATFORM_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/backend/*.cpp" "${CMAKE_SOURCE_DIR}/src/adservice/*.cpp")
file(GLOB_RECURSE KELBO_GAME_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
list(REMOVE_ITEM KELBO_GAME_SOURCES "${CMAKE_SOURCE_DIR}/src/app/main.cpp"
  ${KELBO_ENGINE_SOURCES} ${KELBO_PLATFORM_SOURCES})

# An include folder of links to the given folders of src/.
function(kelbo_include_root out name)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS "${root}/${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${root}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()
kelbo_include_root(KELBO_ENGINE_INCLUDE engine engine)
kelbo_include_root(KELBO_PLATFORM_INCLUDE platform engine backend adservice)

set(_kelbo_libs PkgConfig::SDL2 PkgConfig::FONTCONFIG OpenSSL::Crypto nlohmann_json::nlohmann_json)

add_library(kelbo_engine OBJECT ${KELBO_ENGINE_SOURCES})
target_include_directories(kelbo_engine
  PRIVATE "${KELBO_ENGINE_INCLUDE}" "${CMAKE_BINARY_DIR}/generated"
  INTERFACE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(kelbo_engine PUBLIC ${_kelbo_libs})
target_compile_options(kelbo_engine PRIVATE -Wall -Wextra)

add_library(kelbo_platform OBJECT ${KELBO_PLATFORM_SOURCES})
target_include_directories(kelbo_platform
  PRIVATE "${KELBO_PLATFORM_INCLUDE}" "${CMAKE_BINARY_DIR}/generated"
  INTERFACE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(kelbo_platform PUBLIC ${_kelbo_libs})
target_compile_options(kelbo_platform PRIVATE -Wall -Wextra)

add_library(kelbo_game_objects OBJECT ${KELBO_GAME_SOURCES})
target_include_directories(kelbo_game_objects PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(kelbo_game_objects PUBLIC ${_kelbo_libs} PkgConfig::QRENCODE)
target_compile_options(kelbo_game_objects PRIVATE -Wall -Wextra)

# What a program links: every object file of the three, with their settings.
add_library(kelbo_game INTERFACE)
target_link_libraries(kelbo_game INTERFACE kelbo_game_objects kelbo_engine kelbo_platform
  $<TARGET_OBJECTS:kelbo_game_objects> $<TARGET_OBJECTS:kelbo_engine> $<TARGET_OBJECTS:kelbo_platform>)
