# The commands a newcomer types: `make play` and `make test`.
#   make play   install what is missing, build, start the game in a window (with no display:
#               the headless demo, and where its screenshots went)
#   make test   install, build, run every test through CTest
#   make check  the desktop tests alone (no browser build), for the inner loop
#   make build  build/quorvel and build/assets/
#   make demo   headless tour of every scene, screenshots into build/screenshots/
#   make asan   the AddressSanitizer build (build-asan/) and its tests
#   make girl-sheet  build/assets/girl-sheet.png, the girl in every scene side by side
#   make item-sheet  build/item-sheet.png, every dress-up and makeup category's ten tiles in the panel
#   make contact-sheet  build/contact-sheet.png, every scene's start and the dressed girl in five outfits
#   make web    the browser version in build-web/www/, served on http://127.0.0.1:8080/
#   make web-build  the browser version and the wasm test programs, not served
#   make web-bench  the browser version's load time, sizes and frame cost
#   make tidy   clang-tidy's bug-finding checks (.clang-tidy) over the game's own code
#   make format clang-format (.clang-format) over every C++ file; make format-check only checks
#   make bench  the optimised build (build-bench/) and the benchmark: build/bench.json
#   make fuzz   the libFuzzer programs (build-fuzz/), each run FUZZ_SECONDS (default 60)
#   make monkey 20,000 random events from every scene (MONKEY_BUILD=build-asan: under ASan)
#   make soak   a million random events under ASan, peak memory every 100,000
#   make ci     what CI runs: make format-check, make test, make tidy, make asan, make monkey under ASan

BUILD       := build
# Every core: the build and the tests (each test keeps its own scratch folder, display and port).
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
SCREENSHOTS := $(BUILD)/screenshots
# CI builds treat warnings as errors.
CMAKE_FLAGS := $(if $(CI),-DQUORVEL_WERROR=ON)

WEB         := build-web
WEB_PORT    ?= 8080
# Debian's emscripten, offline.
EMENV       := EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=/nonexistent

FUZZ_SECONDS ?= 60
MONKEY_BUILD ?= $(BUILD)
MONKEY_EVENTS ?= 20000

.PHONY: all deps configure build play demo screenshots girl-sheet item-sheet contact-sheet test check asan asan-build fuzz monkey soak ci tidy format format-check bench clean web web-build web-deps web-bench

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset default $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "No display: playing the demo headless instead."; \
	    $(MAKE) --no-print-directory demo; \
	else \
	    ./$(BUILD)/quorvel; \
	fi

demo: build
	@mkdir -p $(SCREENSHOTS)
	./$(BUILD)/quorvel --headless --seed 1 --script scripts/demo.script --log $(BUILD)/demo.log \
	    --save-dir $(BUILD)/demo-save
	./$(BUILD)/quorvel --headless --seed 1 --start Description_screen --script scripts/description.script \
	    --log $(BUILD)/demo-description.log
	@echo "Demo screenshots: $(abspath $(SCREENSHOTS))/"

# The README's pictures: the demo and the scenes' own scripts, copied into docs/screenshots/
# (then commit them).
screenshots: build
	@sh scripts/screenshots.sh

# The girl in every scene side by side, from screenshots of each scene's start and one photo.
girl-sheet: build
	@sh scripts/girl-sheet.sh

# Every dress-up and makeup category's ten tiles as the side panel draws them, both pages.
item-sheet: build
	@sh scripts/item-sheet.sh

# Every scene as it first settles, the exit question, the share popup and five outfits.
contact-sheet: build
	@sh scripts/contact-sheet.sh

test: build web-build
	ctest --preset default -j $(JOBS)

# The desktop tests alone: no browser build, no browser or wasm test.
check: build
	ctest --preset default -j $(JOBS) -E '^(web|wasm)\.'

# The browser version: the wasm libraries from Debian's sources, the game and the wasm test
# programs (the assets are the desktop build's), and the browser test's npm packages.
web-deps: deps
	@sh web/wasm-deps.sh $(WEB)/deps
	@cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; }

web-build: build web-deps
	@test -f $(WEB)/CMakeCache.txt || $(EMENV) emcmake cmake -S web -B $(WEB) -DQUORVEL_ASSETS=$(abspath $(BUILD)/assets) \
	    -DQUORVEL_WASM_DEPS=$(abspath $(WEB)/deps) > $(WEB)-configure.log
	$(EMENV) cmake --build $(WEB) -j $(JOBS)

web: web-build
	node tests/web/serve.mjs $(WEB)/www $(WEB_PORT)

web-bench: web-build
	node bench/web_bench.mjs $(WEB)/www

asan: asan-build
	ctest --preset asan -j $(JOBS)

asan-build: deps
	@test -f build-asan/CMakeCache.txt || cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan -j $(JOBS)

# The monkey from every scene with the game of MONKEY_BUILD (build, or build-asan).
monkey:
	@if [ "$(MONKEY_BUILD)" = build-asan ]; then $(MAKE) --no-print-directory asan-build; else $(MAKE) --no-print-directory build; fi
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 sh scripts/monkey.sh $(MONKEY_BUILD) $(MONKEY_EVENTS)

soak: asan-build
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 sh scripts/soak.sh build-asan 1000000

# What CI runs (.ci/run).
ci: format-check test tidy asan
	$(MAKE) --no-print-directory monkey MONKEY_BUILD=build-asan

# Every C++ file git knows of, in the style of .clang-format.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h')

format: deps
	@clang-format -i $(CXX_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(CXX_FILES) && echo "formatted: $(words $(CXX_FILES)) files"

# Needs the build's compile_commands.json; fails on any finding.
tidy: build
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet "$(CURDIR)/(app|scenes|bridge|platform)/"

# The whole game's tour in a real GL window (an Xvfb of its own when there is no display) against
# a plain SDL replay of its draws, on all cores and on two; prints a table, writes build/bench.json.
bench: deps
	@test -f build-bench/CMakeCache.txt || cmake --preset bench
	cmake --build build-bench -j $(JOBS) --target bench_game bench_bare assets scene_pictures
	python3 bench/run_bench.py --build build-bench --out $(BUILD)/bench.json

fuzz:
	@sh scripts/install-deps.sh fuzz
	@test -f build-fuzz/CMakeCache.txt || cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target fuzz_particles fuzz_script fuzz_picture
	@sh scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz $(WEB) $(WEB)-configure.log
