# The code in three object libraries (object files, so that self-registering
# behaviours and handlers are never dropped by the linker):
#   kelbo_engine        src/engine: scene tree, behaviours, tweens, input, the loop
#   kelbo_platform      src/backend (window, headless, Windows console), src/adservice
#   kelbo_game_objects  everything else: the game's subsystems and entry points
# and kelbo_game, the whole program for an executable to link.
#
# Every build (desktop, browser, Windows) makes the same three. Before
# including this file a build defines kelbo_build, an interface target with
# what all of its code compiles and links against (the C libraries' include
# folders, its flags), and may set KELBO_LEFT_OUT to sources it replaces (an
# entry point of its own, a platform's own version of a file). The game's own
# folders are never part of kelbo_build: each library adds the ones it may use.
#
# The engine and the platform code are compiled against an include folder that
# holds only the source folders they may use, so including a game header from
# them fails to compile, in every build (the include-check test shows it).

file(GLOB_RECURSE KELBO_ENGINE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/*.cpp")
file(GLOB_RECURSE KELBO_PLATFORM_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/backend/*.cpp" "${CMAKE_SOURCE_DIR}/src/adservice/*.cpp")
file(GLOB_RECURSE KELBO_GAME_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
list(REMOVE_ITEM KELBO_GAME_SOURCES "${CMAKE_SOURCE_DIR}/src/app/main.cpp"
  ${KELBO_ENGINE_SOURCES} ${KELBO_PLATFORM_SOURCES})
foreach(_left_out IN LISTS KELBO_LEFT_OUT)
  list(REMOVE_ITEM KELBO_ENGINE_SOURCES "${_left_out}")
  list(REMOVE_ITEM KELBO_PLATFORM_SOURCES "${_left_out}")
  list(REMOVE_ITEM KELBO_GAME_SOURCES "${_left_out}")
endforeach()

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

add_library(kelbo_engine OBJECT ${KELBO_ENGINE_SOURCES})
target_include_directories(kelbo_engine
  PRIVATE "${KELBO_ENGINE_INCLUDE}" "${CMAKE_BINARY_DIR}/generated"
  INTERFACE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(kelbo_engine PUBLIC kelbo_build)
target_compile_options(kelbo_engine PRIVATE -Wall -Wextra)

add_library(kelbo_platform OBJECT ${KELBO_PLATFORM_SOURCES})
target_include_directories(kelbo_platform
  PRIVATE "${KELBO_PLATFORM_INCLUDE}" "${CMAKE_BINARY_DIR}/generated"
  INTERFACE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(kelbo_platform PUBLIC kelbo_build)
target_compile_options(kelbo_platform PRIVATE -Wall -Wextra)

add_library(kelbo_game_objects OBJECT ${KELBO_GAME_SOURCES})
target_include_directories(kelbo_game_objects PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(kelbo_game_objects PUBLIC kelbo_build)
target_compile_options(kelbo_game_objects PRIVATE -Wall -Wextra)
# Code that runs on a screen's way in or on a button's press, not every frame
# nor on a tap, is built for size: the kernel maps code around each page it
# touches, so smaller code costs less resident memory. The frame's path (the
# engine, the drawing, the animations) and a tap's (raising, the save, its
# sound) keep the build's own optimisation.
if(NOT MSVC)
  foreach(_src IN LISTS KELBO_GAME_SOURCES)
    if(_src MATCHES "/src/(story|collection|help|ads|transfer|app|shell)/")
      set_property(SOURCE "${_src}" APPEND PROPERTY COMPILE_OPTIONS -Os)
    endif()
  endforeach()
endif()

# What a program links: every object file of the three, with their settings.
add_library(kelbo_game INTERFACE)
target_link_libraries(kelbo_game INTERFACE kelbo_game_objects kelbo_engine kelbo_platform
  $<TARGET_OBJECTS:kelbo_game_objects> $<TARGET_OBJECTS:kelbo_engine> $<TARGET_OBJECTS:kelbo_platform>)
