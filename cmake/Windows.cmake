# The Windows build (cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW.cmake): the same
# game sources as a 64-bit GUI program. The C libraries come from
# KELBO_WIN_PREFIX (built by scripts/cross-libs.sh win64) and are linked
# statically with the C and C++ runtimes, so the program needs no DLL beyond
# Windows' own; the pictures and sounds come from a native build's output
# (KELBO_NATIVE_ASSETS). The installed layout, used by the portable folder and
# the installer alike:
#   kelbo.exe  assets/  assets/Fonts/ipagp.ttf  licenses/
# `cmake --install` writes it (scripts/windows.sh then zips and packs it).

set(KELBO_WIN_PREFIX "" CACHE PATH "Install prefix of the libraries built for Windows")
set(KELBO_NATIVE_ASSETS "" CACHE PATH "A native build's generated assets folder")
set(KELBO_WIN_FONT_SOURCE "" CACHE FILEPATH "Japanese font to ship (default: the fontconfig match)")
foreach(_req KELBO_WIN_PREFIX KELBO_NATIVE_ASSETS)
  if(NOT IS_DIRECTORY "${${_req}}")
    message(FATAL_ERROR "${_req} must name a folder (scripts/windows.sh sets it)")
  endif()
endforeach()
if(NOT KELBO_WIN_FONT_SOURCE)
  find_program(FC_MATCH fc-match REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  execute_process(COMMAND "${FC_MATCH}" -f "%{file}" "IPAPGothic:lang=ja"
    OUTPUT_VARIABLE KELBO_WIN_FONT_SOURCE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# The font's licence travels with it (Debian's copyright file holds its text).
set(KELBO_WIN_FONT_LICENSE "/usr/share/doc/fonts-ipafont-gothic/copyright" CACHE FILEPATH "The shipped font's licence")
find_program(SOX sox REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(KELBO_WIN_PYTHON python3 HINTS /usr/bin REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# Found beside the assets, whichever folder the game was installed into.
set(_win_assets "assets")
set(KELBO_FONT_FILE "Fonts/ipagp.ttf" CACHE STRING "" FORCE)
configure_file(src/BuildConfig.h.in "${CMAKE_BINARY_DIR}/generated/BuildConfig.h" @ONLY)
# No folder counts as the build tree: the program always reads the assets
# beside it, so the build's own copy is the installed layout (build-win/stage).
file(READ "${CMAKE_SOURCE_DIR}/src/InstallLayout.h.in" _layout)
string(REPLACE "@CMAKE_BINARY_DIR@" "" _layout "${_layout}")
string(REPLACE "@KELBO_INSTALLED_ASSETS_FROM_BIN@" "${_win_assets}" _layout "${_layout}")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/InstallLayout.h" CONTENT "${_layout}" @ONLY)

# nlohmann-json is header-only; take the host's copy alone, not all of /usr/include.
find_path(_json_dir nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${_json_dir}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/host-include")

# Icon and version resources, and the manifest (DPI awareness, UTF-8 code page).
string(REPLACE "." "," KELBO_WIN_VERSION_COMMAS "${PROJECT_VERSION}.0")
set(KELBO_WIN_VERSION4 "${PROJECT_VERSION}.0")
set(KELBO_WIN_ICO "${CMAKE_BINARY_DIR}/kelbo.ico")
set(KELBO_WIN_MANIFEST "${CMAKE_BINARY_DIR}/kelbo.manifest")
configure_file(dist/windows/kelbo.manifest "${KELBO_WIN_MANIFEST}" @ONLY)
configure_file(dist/windows/kelbo.rc.in "${CMAKE_BINARY_DIR}/kelbo.rc" @ONLY)
set(_win_icon_pngs "")
foreach(_size 16 24 32 48 64 128 256)
  set(_png "${CMAKE_BINARY_DIR}/icon/${_size}.png")
  add_custom_command(OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icon"
    COMMAND "${RSVG_CONVERT}" --format=png -w ${_size} -h ${_size} --output "${_png}" "${CMAKE_SOURCE_DIR}/dist/icons/kelbo.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/dist/icons/kelbo.svg" VERBATIM)
  list(APPEND _win_icon_pngs "${_png}")
endforeach()
add_custom_command(OUTPUT "${KELBO_WIN_ICO}"
  COMMAND "${KELBO_WIN_PYTHON}" "${CMAKE_SOURCE_DIR}/dist/windows/make_ico.py" "${KELBO_WIN_ICO}" ${_win_icon_pngs}
  DEPENDS ${_win_icon_pngs} "${CMAKE_SOURCE_DIR}/dist/windows/make_ico.py" VERBATIM)
set_source_files_properties("${CMAKE_BINARY_DIR}/kelbo.rc" PROPERTIES OBJECT_DEPENDS "${KELBO_WIN_ICO};${KELBO_WIN_MANIFEST}")

# The game's code in the same libraries as the desktop's (cmake/Libraries.cmake);
# the save folder's files have a Windows version of their own.
add_library(kelbo_build INTERFACE)
target_include_directories(kelbo_build INTERFACE
  "${KELBO_WIN_PREFIX}/include/SDL2" "${KELBO_WIN_PREFIX}/include" "${CMAKE_BINARY_DIR}/host-include")
# _POSIX_THREAD_SAFE_FUNCTIONS: MinGW's localtime_r.
target_compile_definitions(kelbo_build INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _POSIX_THREAD_SAFE_FUNCTIONS)
target_compile_options(kelbo_build INTERFACE -O2)
set(KELBO_LEFT_OUT "${CMAKE_SOURCE_DIR}/src/core/SaveFile.cpp")
include(cmake/Libraries.cmake)
add_executable(kelbo WIN32 "${CMAKE_SOURCE_DIR}/src/app/main.cpp" "${CMAKE_BINARY_DIR}/kelbo.rc")
target_compile_options(kelbo PRIVATE -Wall -Wextra)
set(_win_libs SDL2main SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype crypto qrencode)
set(_win_lib_files "")
foreach(_lib IN LISTS _win_libs)
  list(APPEND _win_lib_files "${KELBO_WIN_PREFIX}/lib/lib${_lib}.a")
endforeach()
# SDL's and libcrypto's Windows libraries; the runtimes are linked in.
target_link_libraries(kelbo PRIVATE kelbo_game mingw32 ${_win_lib_files}
  m user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8 ws2_32 crypt32 bcrypt)
target_link_options(kelbo PRIVATE -static -static-libgcc -static-libstdc++ -s)

# The game's files beside the program: the sounds as OGG (the game looks for
# .ogg before .wav), the pictures as they are, the tables and layouts.
set(_stage "${CMAKE_BINARY_DIR}/stage")
file(GLOB_RECURSE _win_inputs CONFIGURE_DEPENDS RELATIVE "${KELBO_NATIVE_ASSETS}" "${KELBO_NATIVE_ASSETS}/*")
set(_win_staged "")
foreach(_rel IN LISTS _win_inputs)
  string(REGEX REPLACE "\\.wav$" ".ogg" _out_rel "${_rel}")
  set(_out "${_stage}/${_win_assets}/${_out_rel}")
  add_custom_command(OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" "-DIN=${KELBO_NATIVE_ASSETS}/${_rel}" "-DOUT=${_out}" "-DPNGQUANT=" "-DSOX=${SOX}"
      -P "${CMAKE_SOURCE_DIR}/web/stage_file.cmake"
    DEPENDS "${KELBO_NATIVE_ASSETS}/${_rel}" "${CMAKE_SOURCE_DIR}/web/stage_file.cmake" VERBATIM)
  list(APPEND _win_staged "${_out}")
endforeach()
foreach(_dir Csv Scenes)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/assets/${_dir}/*")
  foreach(_rel IN LISTS _files)
    set(_out "${_stage}/${_win_assets}/${_rel}")
    add_custom_command(OUTPUT "${_out}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/assets/${_rel}" "${_out}"
      DEPENDS "${CMAKE_SOURCE_DIR}/assets/${_rel}" VERBATIM)
    list(APPEND _win_staged "${_out}")
  endforeach()
endforeach()
set(_win_font "${_stage}/${_win_assets}/${KELBO_FONT_FILE}")
add_custom_command(OUTPUT "${_win_font}" "${_stage}/${_win_assets}/Fonts/LICENSE-IPA-Font.txt"
  COMMAND "${CMAKE_COMMAND}" -E copy "${KELBO_WIN_FONT_SOURCE}" "${_win_font}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${KELBO_WIN_FONT_LICENSE}" "${_stage}/${_win_assets}/Fonts/LICENSE-IPA-Font.txt"
  DEPENDS "${KELBO_WIN_FONT_SOURCE}" VERBATIM)
list(APPEND _win_staged "${_win_font}")
# Licences: the game's, each library's (Debian's copyright files), the runtimes'.
file(GLOB _win_lib_licenses "${KELBO_WIN_PREFIX}/licenses/*.txt")
set(_win_licenses "${CMAKE_SOURCE_DIR}/dist/LICENSE=kelbo.txt")
foreach(_l IN LISTS _win_lib_licenses)
  get_filename_component(_n "${_l}" NAME)
  list(APPEND _win_licenses "${_l}=${_n}")
endforeach()
list(APPEND _win_licenses "/usr/share/doc/mingw-w64-common/copyright=mingw-w64-runtime.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright=gcc-runtime.txt")
foreach(_pair IN LISTS _win_licenses)
  string(REPLACE "=" ";" _pair "${_pair}")
  list(GET _pair 0 _from)
  list(GET _pair 1 _to)
  add_custom_command(OUTPUT "${_stage}/licenses/${_to}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_from}" "${_stage}/licenses/${_to}" DEPENDS "${_from}" VERBATIM)
  list(APPEND _win_staged "${_stage}/licenses/${_to}")
endforeach()
add_custom_target(kelbo_win_stage ALL DEPENDS ${_win_staged})
set_target_properties(kelbo PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${_stage}")
add_dependencies(kelbo kelbo_win_stage)
