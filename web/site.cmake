# Fills the served folder: the linker's files under names made from their
# bytes (a host may cache them for ever), the page pointed at those names,
# the manifest, the service worker with the list of files to keep and a cache
# name made from their bytes, and a brotli and a gzip copy of every file that
# compresses, for a host that serves precompressed files.
#   -DSOURCE=web/site  -DSITE=build-web/site  -DOUT=build-web/out
#   -DBROTLI=/usr/bin/brotli  -DGZIP=/usr/bin/gzip
file(GLOB _old "${SITE}/kelbo.*" "${SITE}/*.br" "${SITE}/*.gz")
if(_old)
  file(REMOVE ${_old})
endif()
foreach(_ext js wasm data)
  if(NOT EXISTS "${OUT}/kelbo.${_ext}")
    message(FATAL_ERROR "the build lacks ${OUT}/kelbo.${_ext}")
  endif()
  file(SHA256 "${OUT}/kelbo.${_ext}" _h)
  string(SUBSTRING "${_h}" 0 12 _h)
  string(TOUPPER "${_ext}" _up)
  set(KELBO_${_up} "kelbo.${_h}.${_ext}")
  file(COPY_FILE "${OUT}/kelbo.${_ext}" "${SITE}/${KELBO_${_up}}")
endforeach()
configure_file("${SOURCE}/index.html" "${SITE}/index.html" @ONLY)
file(COPY "${SOURCE}/manifest.webmanifest" "${SOURCE}/announce.js" DESTINATION "${SITE}")
set(_files index.html manifest.webmanifest announce.js ${KELBO_JS} ${KELBO_WASM} ${KELBO_DATA} icon-192.png icon-512.png)
set(_all "")
set(_list "'./'")
foreach(_f IN LISTS _files)
  if(NOT EXISTS "${SITE}/${_f}")
    message(FATAL_ERROR "the site lacks ${_f}")
  endif()
  file(SHA256 "${SITE}/${_f}" _h)
  string(APPEND _all "${_f}:${_h}\n")
  string(APPEND _list ", './${_f}'")
endforeach()
string(SHA256 _sum "${_all}")
string(SUBSTRING "${_sum}" 0 16 SITE_HASH)
set(SITE_FILES "${_list}")
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)

# Pictures are compressed already; everything else gets its two copies.
foreach(_f index.html manifest.webmanifest announce.js sw.js ${KELBO_JS} ${KELBO_WASM} ${KELBO_DATA})
  execute_process(COMMAND "${BROTLI}" -f -q 11 -o "${SITE}/${_f}.br" "${SITE}/${_f}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${SITE}/${_f}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
