# Turns the committed asset sources into the files the game loads:
#   assets/**/*.svg  -> ${KELBO_GENERATED_ASSETS}/**/*.png   (rsvg-convert)
#   tools/synth      -> ${KELBO_GENERATED_ASSETS}/Sounds/*.wav (our own synth)
# Everything written here is build output; only the sources are committed.

if(NOT KELBO_GENERATED_ASSETS)
  set(KELBO_GENERATED_ASSETS "${CMAKE_BINARY_DIR}/assets")
endif()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(_kelbo_asset_src "${CMAKE_SOURCE_DIR}/assets")
file(GLOB_RECURSE _kelbo_svgs CONFIGURE_DEPENDS RELATIVE "${_kelbo_asset_src}" "${_kelbo_asset_src}/*.svg")
list(SORT _kelbo_svgs)

set(_kelbo_asset_outputs "")
foreach(_rel IN LISTS _kelbo_svgs)
  string(REGEX REPLACE "\\.svg$" ".png" _rel_png "${_rel}")
  set(_in "${_kelbo_asset_src}/${_rel}")
  set(_out "${KELBO_GENERATED_ASSETS}/${_rel_png}")
  get_filename_component(_out_dir "${_out}" DIRECTORY)
  # No -w/-h: each SVG's own width/height attributes are its raster size.
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_out_dir}"
    COMMAND "${RSVG_CONVERT}" --format=png --output "${_out}" "${_in}"
    DEPENDS "${_in}"
    COMMENT "Rasterising ${_rel}"
    VERBATIM)
  list(APPEND _kelbo_asset_outputs "${_out}")
endforeach()

# The synth is a build-host tool; it needs nothing beyond the C++ library.
add_executable(kelbo_synth "${CMAKE_SOURCE_DIR}/tools/synth/synth.cpp")
target_compile_options(kelbo_synth PRIVATE -Wall -Wextra)
if(NOT CMAKE_CONFIGURATION_TYPES)
  # Rendering the music loop unoptimised is needlessly slow.
  target_compile_options(kelbo_synth PRIVATE -O2)
endif()

set(_kelbo_sound_dir "${KELBO_GENERATED_ASSETS}/Sounds")
set(_kelbo_sounds
  "${_kelbo_sound_dir}/bgm_home.wav"
  "${_kelbo_sound_dir}/bgm_none.wav"
  "${_kelbo_sound_dir}/snd_hit1.wav"
  "${_kelbo_sound_dir}/se_up.wav")
add_custom_command(
  OUTPUT ${_kelbo_sounds}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_kelbo_sound_dir}"
  COMMAND kelbo_synth "${_kelbo_sound_dir}"
  DEPENDS kelbo_synth "${CMAKE_SOURCE_DIR}/tools/synth/synth.cpp"
  COMMENT "Synthesising sounds"
  VERBATIM)
list(APPEND _kelbo_asset_outputs ${_kelbo_sounds})

add_custom_target(kelbo_assets ALL DEPENDS ${_kelbo_asset_outputs})

# Checks on the build output. They read the files kelbo_assets wrote, so
# build before running ctest (the default build does).
add_executable(kelbo_wavcheck "${CMAKE_SOURCE_DIR}/tools/synth/wavcheck.cpp")
target_compile_options(kelbo_wavcheck PRIVATE -Wall -Wextra)
add_test(NAME asset_build.sounds COMMAND kelbo_wavcheck "${_kelbo_sound_dir}")

# Every picture in the manifest exists at its intended pixel size, and no SVG
# is missing from (or unknown to) the manifest.
add_test(NAME asset_build.pictures
  COMMAND "${CMAKE_COMMAND}"
    "-DMANIFEST=${CMAKE_SOURCE_DIR}/tools/art/manifest.txt"
    "-DSOURCE_DIR=${_kelbo_asset_src}"
    "-DOUTPUT_DIR=${KELBO_GENERATED_ASSETS}"
    -P "${CMAKE_SOURCE_DIR}/tools/art/check_pictures.cmake")

# The committed SVGs must match what the generator makes, so an edit to the
# generator that was never re-run is caught. Python is only needed here.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME asset_build.svg_sources_current
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/art/make_art.py" --check)
endif()
