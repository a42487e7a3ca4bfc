# What `cmake --install` (and `make install`) puts where: the executable, its art and sound,
# its about page, and what a desktop needs to offer the game: launcher entry, icons, catalogue
# entry, manual, licence.
set(PELKO_APP_ID org.example.kettleowl.pelkoquest)
set(PELKO_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
set(PELKO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/pelko)

install(TARGETS pelko RUNTIME DESTINATION ${PELKO_INSTALL_GAMESDIR})
install(DIRECTORY assets/art assets/sound DESTINATION ${CMAKE_INSTALL_DATADIR}/pelko
    PATTERN "*.md" EXCLUDE)

# The about page names the version it came with.
configure_file(${PELKO_DESKTOP_DIR}/about.html.in ${PELKO_BUILT_PAGES_DIR}/about.html @ONLY)
install(FILES ${PELKO_BUILT_PAGES_DIR}/about.html DESTINATION ${CMAKE_INSTALL_DATADIR}/pelko)

install(FILES ${PELKO_DESKTOP_DIR}/pelko.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${PELKO_APP_ID}.desktop)
install(FILES ${PELKO_DESKTOP_DIR}/pelko.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${PELKO_APP_ID}.metainfo.xml)
install(FILES ${PELKO_DESKTOP_DIR}/copyright DESTINATION ${PELKO_DOC_DIR})
# The about page is the game's own page, opened from it, not documentation of the folder.
install(FILES ${PELKO_DESKTOP_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pelko)

# The manual and the change log are installed compressed, without a time stamp, as Debian
# wants them.
find_program(GZIP gzip REQUIRED)
set(PELKO_INSTALL_FILES)
foreach(pair "pelko.6;${CMAKE_INSTALL_MANDIR}/man6" "changelog;${PELKO_DOC_DIR}")
    list(GET pair 0 name)
    list(GET pair 1 destination)
    set(gz ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
        COMMAND ${GZIP} -9nc ${PELKO_DESKTOP_DIR}/${name} > ${gz}
        DEPENDS ${PELKO_DESKTOP_DIR}/${name})
    list(APPEND PELKO_INSTALL_FILES ${gz})
    install(FILES ${gz} DESTINATION ${destination})
endforeach()

# The icon is drawn once as SVG; the fixed sizes are rasterised from it at build time.
set(PELKO_ICON_SVG ${PELKO_DESKTOP_DIR}/pelko-quest.svg)
install(FILES ${PELKO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${PELKO_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 16 24 32 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/${PELKO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PELKO_ICON_SVG}
        DEPENDS ${PELKO_ICON_SVG} VERBATIM)
    list(APPEND PELKO_INSTALL_FILES ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pelko_install_files ALL DEPENDS ${PELKO_INSTALL_FILES})
