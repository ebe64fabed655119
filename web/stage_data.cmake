# Copies a native build's generated assets into the page's data folder, with
# the sounds as OGG (the music loop is most of the download as WAV; the game
# looks for .ogg before .wav).
#   -DFROM=native assets  -DTO=staged folder  -DSOX=sox
file(REMOVE_RECURSE "${TO}")
file(GLOB_RECURSE _files RELATIVE "${FROM}" "${FROM}/*")
foreach(_rel IN LISTS _files)
  get_filename_component(_dir "${TO}/${_rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  if(_rel MATCHES "\\.wav$")
    string(REGEX REPLACE "\\.wav$" ".ogg" _ogg "${_rel}")
    execute_process(COMMAND "${SOX}" "${FROM}/${_rel}" -C 3 "${TO}/${_ogg}" COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(COPY_FILE "${FROM}/${_rel}" "${TO}/${_rel}")
  endif()
endforeach()
