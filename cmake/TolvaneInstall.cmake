# Install layout and the Debian package. The program and every file it loads from
# beside itself stay together in lib/tolvane; bin/tolvane is a relative link to it,
# and the program resolves its folder from its real path.
set(TOLVANE_PRIVATE_DIR lib/tolvane)
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)
set(gen ${CMAKE_BINARY_DIR}/dist)

install(TARGETS tolvane tolvane_post_helper tolvane_sound_helper tolvane_stats_helper
        RUNTIME DESTINATION ${TOLVANE_PRIVATE_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${TOLVANE_PRIVATE_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${TOLVANE_PRIVATE_DIR}/tolvane \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tolvane\" SYMBOLIC)")

# The English entry and metainfo; every shipped language then adds its lines.
set(tolvane_entry_file ${gen}/${TOLVANE_APP_ID}.desktop)
set(tolvane_metainfo_file ${gen}/${TOLVANE_APP_ID}.metainfo.xml)
if(TARGET tolvane_write_store_texts)
  configure_file(${dist}/tolvane.desktop.in ${gen}/english.desktop @ONLY)
  configure_file(${dist}/tolvane.metainfo.xml.in ${gen}/english.metainfo.xml @ONLY)
  file(GLOB language_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/Languages/*)
  add_custom_command(OUTPUT ${tolvane_entry_file} ${tolvane_metainfo_file}
    COMMAND tolvane_write_store_texts ${PROJECT_SOURCE_DIR}/resources/Languages
            ${gen}/english.desktop ${tolvane_entry_file} ${gen}/english.metainfo.xml ${tolvane_metainfo_file}
    DEPENDS tolvane_write_store_texts ${gen}/english.desktop ${gen}/english.metainfo.xml ${language_files}
    COMMENT "Adding the languages' texts to the desktop entry and the metainfo")
  add_custom_target(tolvane_store_texts ALL DEPENDS ${tolvane_entry_file} ${tolvane_metainfo_file})
else()
  configure_file(${dist}/tolvane.desktop.in ${tolvane_entry_file} @ONLY)
  configure_file(${dist}/tolvane.metainfo.xml.in ${tolvane_metainfo_file} @ONLY)
endif()
# The control object's path in the manual page: the id with dots as slashes.
string(REPLACE "." "/" TOLVANE_APP_ID_PATH "${TOLVANE_APP_ID}")
configure_file(${dist}/tolvane.1 ${gen}/tolvane.1 @ONLY)
install(FILES ${tolvane_entry_file} DESTINATION share/applications)
install(FILES ${tolvane_metainfo_file} DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvane.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${TOLVANE_APP_ID}.svg)
install(FILES ${dist}/copyright DESTINATION share/doc/tolvane)
install(FILES ${dist}/lintian-overrides DESTINATION share/lintian/overrides RENAME tolvane)

# Debian wants the changelog and the manual page compressed at maximum and without
# a time stamp in the gzip header, so that rebuilds give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${gen}/changelog.gz ${gen}/tolvane.1.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${dist}/changelog > ${gen}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${gen}/tolvane.1 > ${gen}/tolvane.1.gz
  DEPENDS ${dist}/changelog ${gen}/tolvane.1
  COMMENT "Compressing the changelog and the manual page")
add_custom_target(tolvane_dist_docs ALL DEPENDS ${gen}/changelog.gz ${gen}/tolvane.1.gz)
install(FILES ${gen}/changelog.gz DESTINATION share/doc/tolvane)
install(FILES ${gen}/tolvane.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR QUARNIX)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QUARNIX <packages@quarnix.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${TOLVANE_SERVICE_HOST}/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "break reminder that lives in the tray")
set(CPACK_PACKAGE_DESCRIPTION "Tolvane counts a work period down while you use the computer. A long enough
pause without mouse or keyboard use counts as a break taken; when the period
runs out, a window that stays on top and a sound announce the break.

A small status window shows the time to the next break and the idle time on
seven-segment displays. Settings, language and start at login are chosen
from the tray menu.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them. The statistics helper
# opens its file through Qt's SQLite driver, a plugin. Every picture ships as PNG,
# which Qt reads itself, so nothing needs Qt's SVG module.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# The sound helper plays through a PulseAudio server (PipeWire desktops run
# pipewire-pulse, which serves the same clients); without one the alert beeps.
# Without the certificate authorities no HTTPS answer can be verified and the web
# service is reached over plain HTTP only. Without Qt's translations its standard
# buttons, file dialog and edit menus stay in English in a translated window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, ca-certificates, qt6-translations-l10n")
# On a Wayland desktop the windows go through XWayland, and so does a user's own
# QT_QPA_PLATFORM=wayland when Qt's Wayland platform is missing; only a session
# without XWayland needs it, and it brings Qt Quick and QML along. Japanese,
# Chinese and Korean texts need a font with their characters; only the users of
# those languages want it, and without it they see boxes, nothing worse.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
