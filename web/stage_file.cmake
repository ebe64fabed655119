# Puts one of a native build's generated assets into the page's data folder,
# smaller: pictures through pngquant (flat-coloured art loses nothing visible;
# a picture it cannot keep at that quality is copied as it is), sounds as OGG
# (the game looks for .ogg before .wav).
#   -DIN=file -DOUT=file -DPNGQUANT=path (empty: pictures as they are) -DSOX=path
get_filename_component(_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
if(IN MATCHES "\\.png$" AND PNGQUANT)
  file(REMOVE "${OUT}")
  execute_process(COMMAND "${PNGQUANT}" --quality=70-95 --speed 3 --strip --skip-if-larger --output "${OUT}" -- "${IN}"
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR NOT EXISTS "${OUT}")
    file(COPY_FILE "${IN}" "${OUT}")
  endif()
elseif(IN MATCHES "\\.wav$")
  execute_process(COMMAND "${SOX}" "${IN}" -C 3 "${OUT}" COMMAND_ERROR_IS_FATAL ANY)
else()
  file(COPY_FILE "${IN}" "${OUT}")
endif()
