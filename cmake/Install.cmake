# What `cmake --install` (and `make install`) puts where: the executable, its art and sound,
# and what a desktop needs to offer the game: launcher entry, icons, catalogue entry, manual.
set(PELKO_APP_ID io.github.pelkoquest.PelkoQuest)
set(PELKO_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

install(TARGETS pelko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/art assets/sound DESTINATION ${CMAKE_INSTALL_DATADIR}/pelko
    PATTERN "*.md" EXCLUDE)

install(FILES ${PELKO_DESKTOP_DIR}/pelko.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${PELKO_APP_ID}.desktop)
install(FILES ${PELKO_DESKTOP_DIR}/pelko.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${PELKO_APP_ID}.metainfo.xml)
install(FILES ${PELKO_DESKTOP_DIR}/pelko.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is drawn once as SVG; the fixed sizes are rasterised from it at build time.
set(PELKO_ICON_SVG ${PELKO_DESKTOP_DIR}/pelko-quest.svg)
install(FILES ${PELKO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${PELKO_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(PELKO_ICONS)
foreach(size 16 24 32 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/${PELKO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PELKO_ICON_SVG}
        DEPENDS ${PELKO_ICON_SVG} VERBATIM)
    list(APPEND PELKO_ICONS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pelko_icons ALL DEPENDS ${PELKO_ICONS})
