# The browser build (emcmake cmake): the same game sources as WebAssembly.
# The C libraries come from KELBO_WEB_PREFIX (built by scripts/cross-libs.sh web), the
# pictures and sounds from a native build's output (KELBO_NATIVE_ASSETS), and
# the Japanese font is cut down to the characters the game can show.
# Output: ${CMAKE_BINARY_DIR}/site/, a folder any static web server can serve.

set(KELBO_WEB_PREFIX "" CACHE PATH "Install prefix of the libraries built for the browser")
set(KELBO_NATIVE_ASSETS "" CACHE PATH "A native build's generated assets folder")
set(KELBO_WEB_FONT_SOURCE "" CACHE FILEPATH "Japanese font to cut down (default: the fontconfig match)")
foreach(_req KELBO_WEB_PREFIX KELBO_NATIVE_ASSETS)
  if(NOT IS_DIRECTORY "${${_req}}")
    message(FATAL_ERROR "${_req} must name a folder (scripts/web.sh sets it)")
  endif()
endforeach()
if(NOT KELBO_WEB_FONT_SOURCE)
  find_program(FC_MATCH fc-match REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  execute_process(COMMAND "${FC_MATCH}" -f "%{file}" "IPAPGothic:lang=ja"
    OUTPUT_VARIABLE KELBO_WEB_FONT_SOURCE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# Debian's python3 has fontTools (python3-fonttools); another python3 first on PATH may not.
find_program(KELBO_WEB_PYTHON python3 HINTS /usr/bin REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(SOX sox REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# Paths inside the page's file system, fixed so that the data file is the
# same wherever it was built.
set(_web_game "/game")
set(KELBO_FONT_FILE "${_web_game}/font.ttf" CACHE STRING "" FORCE)
file(READ "${CMAKE_SOURCE_DIR}/src/BuildConfig.h.in" _cfg)
string(REPLACE "@KELBO_GENERATED_ASSETS@;@CMAKE_SOURCE_DIR@/assets" "${_web_game}/gen;${_web_game}/assets" _cfg "${_cfg}")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/BuildConfig.h" CONTENT "${_cfg}" @ONLY)
# The page's program sits at / (SDL's base path there): it counts as a build
# tree, so the asset folders above are the ones it reads.
file(READ "${CMAKE_SOURCE_DIR}/src/InstallLayout.h.in" _layout)
string(REPLACE "@CMAKE_BINARY_DIR@" "/" _layout "${_layout}")
string(REPLACE "@KELBO_INSTALLED_ASSETS_FROM_BIN@" "." _layout "${_layout}")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/InstallLayout.h" CONTENT "${_layout}" @ONLY)

# nlohmann-json is header-only; take the host's copy alone, not all of /usr/include.
find_path(_json_dir nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${_json_dir}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/host-include")

# Small code for a fast first load: most of the game's own code is not where
# a frame spends its time (the drawing libraries keep their own -O2 build, and
# so do the few files a drawn frame runs through, below). The link runs
# binaryen's wasm-opt at the same level and keeps no function names.
set(_web_flags -fexceptions -Oz)
# The game's code in the same libraries as the desktop's (cmake/Libraries.cmake);
# the page's entry is the program's own source.
add_library(kelbo_build INTERFACE)
target_include_directories(kelbo_build INTERFACE
  "${KELBO_WEB_PREFIX}/include/SDL2" "${KELBO_WEB_PREFIX}/include" "${CMAKE_BINARY_DIR}/host-include")
target_compile_options(kelbo_build INTERFACE ${_web_flags})
set(KELBO_LEFT_OUT "${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp")
include(cmake/Libraries.cmake)
# A drawn frame's own code, fast rather than small: it runs for every live
# object each drawn frame, and at -O2 these files cost the page about 4 kB.
set_source_files_properties(
  "${CMAKE_SOURCE_DIR}/src/engine/Scene.cpp"
  "${CMAKE_SOURCE_DIR}/src/engine/SceneStack.cpp"
  "${CMAKE_SOURCE_DIR}/src/engine/GameObject.cpp"
  "${CMAKE_SOURCE_DIR}/src/backend/sdl/SdlDrawing.cpp"
  "${CMAKE_SOURCE_DIR}/src/backend/sdl/SizedTextures.cpp"
  "${CMAKE_SOURCE_DIR}/src/backend/sdl/SdlTextTextures.cpp"
  PROPERTIES COMPILE_OPTIONS -O2)
add_executable(kelbo "${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp")
target_link_libraries(kelbo PRIVATE kelbo_game)
target_compile_options(kelbo PRIVATE -Wall -Wextra)

set(_web_libs SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype crypto qrencode)
foreach(_lib IN LISTS _web_libs)
  target_link_libraries(kelbo PRIVATE "${KELBO_WEB_PREFIX}/lib/lib${_lib}.a")
endforeach()

# The font, cut down to the characters the game's texts use plus all kana.
set(_web_font "${CMAKE_BINARY_DIR}/data/font.ttf")
file(GLOB_RECURSE _web_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/assets/*.csv"
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
add_custom_command(OUTPUT "${_web_font}"
  COMMAND "${KELBO_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/web/subset_font.py" "${KELBO_WEB_FONT_SOURCE}" "${_web_font}"
    "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/src"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/subset_font.py" ${_web_texts}
  COMMENT "Cutting down the Japanese font" VERBATIM)

# The page's files: what the game reads, without the committed SVG sources.
set(_web_data "${CMAKE_BINARY_DIR}/data")
find_program(PNGQUANT pngquant REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB_RECURSE _web_inputs CONFIGURE_DEPENDS RELATIVE "${KELBO_NATIVE_ASSETS}" "${KELBO_NATIVE_ASSETS}/*")
file(GLOB_RECURSE _web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(_web_staged "")
foreach(_rel IN LISTS _web_inputs)
  string(REGEX REPLACE "\\.wav$" ".ogg" _out_rel "${_rel}")
  set(_out "${_web_data}/gen/${_out_rel}")
  add_custom_command(OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" "-DIN=${KELBO_NATIVE_ASSETS}/${_rel}" "-DOUT=${_out}" "-DPNGQUANT=${PNGQUANT}"
      "-DSOX=${SOX}" -P "${CMAKE_SOURCE_DIR}/web/stage_file.cmake"
    DEPENDS "${KELBO_NATIVE_ASSETS}/${_rel}" "${CMAKE_SOURCE_DIR}/web/stage_file.cmake" VERBATIM)
  list(APPEND _web_staged "${_out}")
endforeach()
add_custom_target(kelbo_web_data DEPENDS "${_web_font}" ${_web_staged})

set(_site "${CMAKE_BINARY_DIR}/site")
# The linker's output; the site gets copies named after their contents.
set(_web_out "${CMAKE_BINARY_DIR}/out")
set_target_properties(kelbo PROPERTIES OUTPUT_NAME kelbo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${_web_out}")
add_dependencies(kelbo kelbo_web_data)
target_link_options(kelbo PRIVATE ${_web_flags}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2
  # Only the WebGL extensions asked for: turning on every one the browser has
  # costs a slow phone a long stall when the context is made.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sMINIFY_HTML=0 -g0
  -sEXPORTED_FUNCTIONS=_main,_kelbo_web_start,_kelbo_web_script,_kelbo_web_page_point,_kelbo_web_copy_ended,_kelbo_web_catch_up,_kelbo_web_stop,_kelbo_web_finger_gone,_kelbo_web_back,_kelbo_web_import_code,_kelbo_web_import_file,_kelbo_web_draw_list,_kelbo_web_draw,_kelbo_web_tick,_kelbo_web_gesture
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  # SDL2's two JavaScript helpers that its emscripten port would add; a file,
  # because make would eat the dollar signs.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
  -lidbfs.js
  "SHELL:--preload-file ${_web_data}/gen@${_web_game}/gen"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${_web_game}/assets"
  "SHELL:--preload-file ${_web_font}@${_web_game}/font.ttf"
  "SHELL:--exclude-file *.svg")
set_property(TARGET kelbo APPEND PROPERTY LINK_DEPENDS ${_web_sources} ${_web_staged} "${_web_font}")

# Page, manifest, icons and the offline cache, named after the built files.
find_program(RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(BROTLI brotli REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(_web_icons "")
foreach(_size 192 512)
  set(_icon "${_site}/icon-${_size}.png")
  add_custom_command(OUTPUT "${_icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_site}"
    COMMAND "${RSVG_CONVERT}" --format=png -w ${_size} -h ${_size} --output "${_icon}"
      "${CMAKE_SOURCE_DIR}/dist/icons/kelbo.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/dist/icons/kelbo.svg" VERBATIM)
  list(APPEND _web_icons "${_icon}")
endforeach()
file(GLOB _web_site_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/site/*")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/site.stamp"
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}/web/site" "-DSITE=${_site}" "-DOUT=${_web_out}"
    "-DBROTLI=${BROTLI}" "-DGZIP=${GZIP}" -P "${CMAKE_SOURCE_DIR}/web/site.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch "${CMAKE_BINARY_DIR}/site.stamp"
  DEPENDS kelbo ${_web_site_sources} ${_web_icons} "${CMAKE_SOURCE_DIR}/web/site.cmake"
  COMMENT "Writing the page and its offline cache" VERBATIM)
add_custom_target(kelbo_site ALL DEPENDS "${CMAKE_BINARY_DIR}/site.stamp")
