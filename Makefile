# Thin wrapper over CMake. `make` builds the game and its tools, `make run` starts the game,
# `make test` runs every test under AddressSanitizer and UndefinedBehaviorSanitizer, `make soak`
# plays random input through the whole game under them, `make deb` builds a Debian package.
JOBS ?= $(shell nproc)

.PHONY: all configure asan-configure deps deps-test run install deb test soak fuzz bench format clean \
	sound-capture web web-serve level-audit

# The programs the README names: the game, the level solver and the soak runner. The tests
# are built by `make test`.
PROGRAMS = pelko pelko-solve pelko-soak
all: configure
	cmake --build build -j$(JOBS) --target $(PROGRAMS)

configure: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release

deps:
	@scripts/install-deps.sh

# What the tests, the package and the web page need besides.
deps-test:
	@scripts/install-deps.sh test

run: configure
	cmake --build build -j$(JOBS) --target pelko
	./build/pelko

# `make install PREFIX=/usr DESTDIR=/tmp/stage` stages a packaged tree; the defaults install
# for this machine under /usr/local.
PREFIX ?= /usr/local
install: configure
	cmake --build build -j$(JOBS) --target pelko pelko_install_files
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

# build/pelko_<version>_<arch>.deb from the release build, checked by lintian.
deb: deps-test configure
	cmake --build build -j$(JOBS) --target pelko pelko_install_files
	cd build && cpack -G DEB
	lintian --fail-on error build/pelko_*.deb

# The sanitised build is made with clang (installed with the test tools), which compiles it in
# about two thirds of GCC's time; the release build stays with the system's compiler. A
# build-asan/ configured with another compiler starts afresh: CMake would otherwise throw these
# settings away with its cache when it meets the new compiler.
asan-configure: deps-test
	@grep -Eqs '^CMAKE_CXX_COMPILER:[A-Z]+=(/usr/bin/)?clang\+\+$$' build-asan/CMakeCache.txt || \
		rm -rf build-asan/CMakeCache.txt build-asan/CMakeFiles
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPELKO_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++

test: asan-configure
	cmake --build build-asan -j$(JOBS)
	cd build-asan && bash -o pipefail -c "ctest --output-on-failure -j$(JOBS) | $(SHORT_LINES)"

# ctest pads every result line to the longest test name; this takes the padding out.
SHORT_LINES = sed -u -E 's/^( *[0-9]+\/[0-9]+ +Test +\#[0-9]+: [^ ]+) \.+ */\1  /'

# The game as a web page in build-web/ (emscripten), and a server for it on this machine only:
#   make web-serve WEB_PORT=8028
WEB_PORT ?= 8000
web: deps-test
	scripts/build-web.sh build-web $(JOBS)

web-serve: web
	node tests/web/serve.mjs build-web $(WEB_PORT)

# Seeded random play through the title and every level under the sanitizers:
#   make soak SOAK_FRAMES=10000000 SOAK_SEED=7
SOAK_FRAMES ?= 10000000
SOAK_SEED ?= 1
soak: asan-configure
	cmake --build build-asan -j$(JOBS) --target pelko-soak
	./build-asan/pelko-soak --frames $(SOAK_FRAMES) --seed $(SOAK_SEED)

# Every shipped level audited, routes played (long), after the audit has shown on two faulty
# copies that it names their faults:  make level-audit AUDIT_JOBS=4 AUDIT_BUDGET=1800
AUDIT_JOBS ?= 4
AUDIT_BUDGET ?= 600
level-audit: configure
	cmake --build build -j$(JOBS) --target pelko-solve
	scripts/level-audit.sh $(AUDIT_JOBS) $(AUDIT_BUDGET)

# Every parser of outside input under libFuzzer (clang), FUZZ_SECONDS each, side by side:
#   make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 600
fuzz: deps-test
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPELKO_FUZZ=ON -DPELKO_TESTS=OFF -DPELKO_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS) --target fuzzers
	scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS) $(JOBS)

bench: configure
	cmake --build build -j$(JOBS)
	for b in build/*_bench; do $$b; done

# Replays recordings with SDL's disk audio driver and measures what the sound device got:
#   make sound-capture CAPTURE_OUT=/tmp/capture CAPTURE="tests/replays/level-00.rec ..."
CAPTURE ?= tests/replays/level-00.rec tests/replays/level-12.rec tests/replays/level-16.rec \
	tests/replays/new-game.rec
CAPTURE_OUT ?= build/capture
sound-capture: deps-test all
	cmake --build build -j$(JOBS) --target sound_capture
	tools/sound/capture.sh $(CAPTURE_OUT) $(CAPTURE)

format:
	find src tests bench tools fuzz -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-fuzz build-web
