# The game as a web page, built with emscripten (`make web`): the game core, the portable
# platform pieces and the browser layer in src/web/, linked into game.js and game.wasm beside
# the page, with the art and sound files packed into game.data.
set(PELKO_WEB_FLAGS -O2 -ffp-contract=off -fexceptions)
add_compile_options(-Wall -Wextra ${PELKO_WEB_FLAGS})

# What needs librsvg, cairo or threads is replaced by the browser layer's own.
file(GLOB_RECURSE WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER WEB_PLATFORM_SOURCES EXCLUDE REGEX
    "/(Sdl[^/]*|SvgImage|Png|Parallel|ScratchMemory)\\.cpp$")
file(GLOB_RECURSE WEB_CORE_SOURCES CONFIGURE_DEPENDS src/Pelko*.cpp src/objects/*.cpp)
file(GLOB WEB_LAYER_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
# The session and what it uses; not the desktop's run glue, preparation on threads and tools.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX
    "/(Run|Launcher|Preparation|ArtRescale|ArtSheet|LevelPreview|Solver|Soak|HitBoxes|CommandLine|Headless|PublisherSite)\\.cpp$")
file(GLOB LEVEL_FILES CONFIGURE_DEPENDS assets/levels/*.lvl)
embed_files(pelko_levels_embed pelko_embedded_levels ${LEVEL_FILES})

add_executable(game ${WEB_LAYER_SOURCES} ${WEB_CORE_SOURCES} ${WEB_PLATFORM_SOURCES}
    ${WEB_APP_SOURCES} ${pelko_levels_embed})
target_include_directories(game PRIVATE src)
# Eight files at a time, like the desktop libraries (CMakeLists.txt names those built alone).
set_target_properties(game PROPERTIES UNITY_BUILD ON)
# Most of the build is reading the same headers again for every file: read them once.
target_precompile_headers(game PRIVATE <algorithm> <cmath> <functional> <map> <memory> <optional>
    <sstream> <string> <vector> src/Pelko.hpp)
target_compile_definitions(game PRIVATE PELKO_ASSET_DIR="/assets" PELKO_INSTALLED_DATA_DIR="."
    PELKO_BUILT_PAGES_DIR="." PELKO_VERSION="${PROJECT_VERSION}"
    PELKO_PUBLISHER_URL="${PELKO_PUBLISHER_URL}")
set_target_properties(game PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(game PRIVATE ${PELKO_WEB_FLAGS}
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sEXPORTED_RUNTIME_METHODS=ccall,callMain,UTF8ToString,FS
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXIT_RUNTIME=0
    "--preload-file=${CMAKE_SOURCE_DIR}/assets/art@/assets/art"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets/sound@/assets/sound")

# The page itself, the about page that a relative publisher's address names, and the font the
# game's texts are set in.
configure_file(desktop/about.html.in ${CMAKE_BINARY_DIR}/about.html @ONLY)
set(PELKO_PAGE_FILES index.html pelko-page.js pelko-canvas.js pelko-sound.js)
foreach(page_file ${PELKO_PAGE_FILES})
    configure_file(src/web/page/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
configure_file(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    ${CMAKE_BINARY_DIR}/game-font.ttf COPYONLY)
