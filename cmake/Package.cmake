# `make deb` (cpack -G DEB in a build tree): a Debian package of what `cmake --install` puts
# under /usr. CPack packs the tree that is already built, so a package costs seconds; a
# dpkg-buildpackage run would configure and build everything again.
file(STRINGS ${PELKO_DESKTOP_DIR}/changelog PELKO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT PELKO_CHANGELOG_TOP MATCHES "^pelko \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "desktop/changelog does not start with version ${PROJECT_VERSION}")
endif()

# Installing (and so packing) needs only what it installs, which `make install` and `make deb`
# build first, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelko)
set(CPACK_PACKAGE_VENDOR "Kettleowl Games")
set(CPACK_PACKAGE_CONTACT "Kettleowl Games <games@kettleowl.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kettleowl.example.org/pelko-quest/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game")
# The extended description; CPack indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer the young adventurer Pelko through four tile-built worlds: run and
jump, stomp and burn enemies, kick shells, knock blocks for coins and
power-ups, ride lifts, go down pipes and reach the goal at the end of every
level, until the boss waits in the final arena. The art is drawn as vector
pictures at every window size, and every sound and tune comes from the
game's own synthesiser. It plays with the keyboard or a gamepad.")
include(CPack)
