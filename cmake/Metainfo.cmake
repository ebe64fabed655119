# Writes the AppStream metainfo from its template:
#   cmake -DIN=... -DOUT=... -DAPP_ID=... -DVERSION=... [-DHOMEPAGE_URL=...] -P Metainfo.cmake
# The home page and the screenshots under it are listed only when a home page
# is given: a validator fetches each, and a made-up address fails.
if(HOMEPAGE_URL)
  string(REGEX REPLACE "/+$" "" _url "${HOMEPAGE_URL}")
  set(KELBO_METAINFO_WEB "  <url type=\"homepage\">${_url}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The raising screen</caption>
      <image>${_url}/screenshots/kelbo.png</image>
    </screenshot>
    <screenshot>
      <caption>The title screen</caption>
      <image>${_url}/screenshots/title.png</image>
    </screenshot>
  </screenshots>
")
else()
  set(KELBO_METAINFO_WEB "")
endif()
configure_file("${IN}" "${OUT}" @ONLY)
