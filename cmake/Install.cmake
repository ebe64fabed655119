# Installing like a desktop program: the binary, its assets under
# share/kelbo, a desktop entry, icons, AppStream metainfo, a man page and the
# licence. The installed binary finds its assets relative to its own folder,
# so a moved prefix keeps working.

include(GNUInstallDirs)

set(KELBO_APP_ID "invalid.example.Kelbo" CACHE STRING "Reverse-DNS application id (desktop entry and metainfo names)")
set(KELBO_HOMEPAGE_URL "" CACHE STRING "Home page; the metainfo screenshots are under it (none: neither is listed)")
set(KELBO_INSTALL_ASSET_DIR "${CMAKE_INSTALL_DATADIR}/kelbo" CACHE STRING
  "Runtime assets, relative to the prefix (Debian: share/games/kelbo)")
option(KELBO_INSTALL_LICENSE "Install the licence under share/doc/kelbo (a distribution ships its own copyright file)" ON)

set(_kelbo_dist "${CMAKE_SOURCE_DIR}/dist")
set(_kelbo_dist_out "${CMAKE_BINARY_DIR}/dist")

# Where the installed binary looks, relative to its folder; and which folder
# counts as the build tree (a binary there uses the build and source assets).
if(IS_ABSOLUTE "${KELBO_INSTALL_ASSET_DIR}")
  set(_kelbo_assets_full "${KELBO_INSTALL_ASSET_DIR}")
else()
  set(_kelbo_assets_full "${CMAKE_INSTALL_PREFIX}/${KELBO_INSTALL_ASSET_DIR}")
endif()
file(RELATIVE_PATH KELBO_INSTALLED_ASSETS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${_kelbo_assets_full}")
if(KELBO_INSTALLED_ASSETS_FROM_BIN STREQUAL "")
  set(KELBO_INSTALLED_ASSETS_FROM_BIN ".")
endif()
configure_file("${CMAKE_SOURCE_DIR}/src/InstallLayout.h.in" "${CMAKE_BINARY_DIR}/generated/InstallLayout.h" @ONLY)

# The icon in the hicolor theme sizes, rasterised like the other pictures;
# the window icon is one of them, shipped with the assets.
set(_kelbo_icon_svg "${_kelbo_dist}/icons/kelbo.svg")
set(_kelbo_icon_outputs "")
foreach(_size 16 24 32 48 64 128 256 512)
  set(_png "${_kelbo_dist_out}/icons/hicolor/${_size}x${_size}/apps/kelbo.png")
  get_filename_component(_png_dir "${_png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_png_dir}"
    COMMAND "${RSVG_CONVERT}" --format=png -w ${_size} -h ${_size} --output "${_png}" "${_kelbo_icon_svg}"
    DEPENDS "${_kelbo_icon_svg}"
    COMMENT "Rasterising the ${_size} px icon"
    VERBATIM)
  list(APPEND _kelbo_icon_outputs "${_png}")
  install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
set(_kelbo_window_icon "${KELBO_GENERATED_ASSETS}/Icons/kelbo.png")
add_custom_command(
  OUTPUT "${_kelbo_window_icon}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${KELBO_GENERATED_ASSETS}/Icons"
  COMMAND "${RSVG_CONVERT}" --format=png -w 128 -h 128 --output "${_kelbo_window_icon}" "${_kelbo_icon_svg}"
  DEPENDS "${_kelbo_icon_svg}"
  COMMENT "Rasterising the window icon"
  VERBATIM)
add_custom_target(kelbo_icons ALL DEPENDS ${_kelbo_icon_outputs} "${_kelbo_window_icon}")
add_dependencies(kelbo kelbo_icons)
install(FILES "${_kelbo_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The metainfo is written by a script, so that a test can write it for other settings.
set(_kelbo_metainfo "${_kelbo_dist_out}/${KELBO_APP_ID}.metainfo.xml")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DIN=${_kelbo_dist}/kelbo.metainfo.xml.in" "-DOUT=${_kelbo_metainfo}"
    "-DAPP_ID=${KELBO_APP_ID}" "-DHOMEPAGE_URL=${KELBO_HOMEPAGE_URL}" "-DVERSION=${PROJECT_VERSION}"
    -P "${CMAKE_SOURCE_DIR}/cmake/Metainfo.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${_kelbo_dist}/kelbo.metainfo.xml.in" "${CMAKE_SOURCE_DIR}/cmake/Metainfo.cmake")
configure_file("${_kelbo_dist}/kelbo.6.in" "${_kelbo_dist_out}/kelbo.6" @ONLY)

install(TARGETS kelbo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Runtime assets only: the rasterised pictures and sounds, and the source
# tables and layouts; the SVG sources stay in the source tree.
install(DIRECTORY "${KELBO_GENERATED_ASSETS}/" DESTINATION "${KELBO_INSTALL_ASSET_DIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/Csv" "${CMAKE_SOURCE_DIR}/assets/Scenes"
  DESTINATION "${KELBO_INSTALL_ASSET_DIR}")
install(FILES "${_kelbo_dist}/kelbo.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
  RENAME "${KELBO_APP_ID}.desktop")
install(FILES "${_kelbo_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_kelbo_dist_out}/kelbo.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
if(KELBO_INSTALL_LICENSE)
  install(FILES "${_kelbo_dist}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/kelbo")
endif()

if(TARGET test_install)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  target_compile_definitions(test_install PRIVATE
    KELBO_CMAKE_COMMAND="${CMAKE_COMMAND}"
    KELBO_APP_ID="${KELBO_APP_ID}"
    KELBO_HOMEPAGE_URL="${KELBO_HOMEPAGE_URL}"
    KELBO_DESKTOP_FILE_VALIDATE="${DESKTOP_FILE_VALIDATE}"
    KELBO_APPSTREAMCLI="${APPSTREAMCLI}")
  if(KELBO_SANITIZE)
    # An instrumented binary is several times larger than the one that ships.
    target_compile_definitions(test_install PRIVATE KELBO_INSTRUMENTED_BUILD=1)
  endif()
endif()
