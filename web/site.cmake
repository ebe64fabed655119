# Fills the served folder: the page and manifest as they are, and the service
# worker with the list of files to keep and a cache name made from their bytes.
#   -DSOURCE=web/site  -DSITE=build-web/site
file(COPY "${SOURCE}/index.html" "${SOURCE}/manifest.webmanifest" DESTINATION "${SITE}")
set(_files index.html manifest.webmanifest kelbo.js kelbo.wasm kelbo.data icon-192.png icon-512.png)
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
