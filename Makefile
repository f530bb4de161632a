# Wraps CMake: `make run` builds and starts the program, `make windows`
# cross-builds the Windows program, `make test` installs what the tests need,
# builds the program four ways (GCC with libstdc++, clang with libc++, the
# Windows program, the web page's WebAssembly program) and runs every test (the
# Windows program's under Wine, the web program's under node and in headless
# Chromium, and the packages'). `make package` builds the packages, `make
# bench` the benchmark.
BUILD_DIR ?= build
# The folders of the presets `windows` and `libcxx` (CMakePresets.json).
WIN_BUILD_DIR = build-win
LIBCXX_BUILD_DIR = build-libcxx
WEB_BUILD_DIR ?= build-web
CMAKE_FLAGS ?=
# The program of build/ is linked as a static PIE, as the tarball's is: it
# starts fastest so (bench/results.md). A plain CMake build, and the Debian
# and RPM packages, link dynamically.
LINK_FLAGS = -DRAGOZO_LINK=static-pie
# Debian's emscripten finds its JavaScript tools only through this path.
EMSDK_NODE_PATH = NODE_PATH=/usr/share/nodejs
# Warnings are errors in the project's own test runs (and so in CI), not in a
# plain build.
TEST_CMAKE_FLAGS = -DRAGOZO_WERROR=ON
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run program-deps windows test test-build test-deps mutate clean

all: build

# CMake and a C++ compiler, installed with apt-get (as root, or through sudo)
# when either is missing.
program-deps:
	@command -v cmake >/dev/null 2>&1 && command -v c++ >/dev/null 2>&1 || \
	  { echo "CMake or a C++ compiler is missing: installing them"; \
	    bash tools/install-test-deps.sh program; }

# A first configure from `make run` or `make build` leaves the tests out, so that
# the program builds on a machine without the test packages; `make test` turns
# them on after installing what they need.
$(BUILD_DIR)/CMakeCache.txt: | program-deps
	cmake -S . -B $(BUILD_DIR) -DRAGOZO_TESTS=OFF $(LINK_FLAGS) $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target ragozo
	./$(BUILD_DIR)/ragozo

$(WIN_BUILD_DIR)/CMakeCache.txt:
	cmake --preset windows

windows: $(WIN_BUILD_DIR)/CMakeCache.txt
	cmake --build $(WIN_BUILD_DIR) --parallel $(JOBS)

test-deps:
	bash tools/install-test-deps.sh

test: test-build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)
	$(MAKE) --no-print-directory test-sanitized fuzz-smoke

# The four builds the tests run, configured and built, without running them.
test-build: test-deps web-test-deps
	$(EMSDK_NODE_PATH) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DRAGOZO_TESTS=OFF $(TEST_CMAKE_FLAGS)
	$(EMSDK_NODE_PATH) cmake --build $(WEB_BUILD_DIR) --parallel $(JOBS)
	cmake --preset windows $(TEST_CMAKE_FLAGS)
	cmake --build $(WIN_BUILD_DIR) --parallel $(JOBS)
	cmake --preset libcxx $(TEST_CMAKE_FLAGS)
	cmake --build --preset libcxx --parallel $(JOBS)
	cmake -S . -B $(BUILD_DIR) -DRAGOZO_TESTS=ON $(TEST_CMAKE_FLAGS) $(LINK_FLAGS) $(CMAKE_FLAGS) \
	  -DRAGOZO_WINDOWS_PROGRAM=$(CURDIR)/$(WIN_BUILD_DIR)/ragozo.exe \
	  -DRAGOZO_LIBCXX_PROGRAM=$(CURDIR)/$(LIBCXX_BUILD_DIR)/ragozo \
	  -DRAGOZO_WEB_DIR=$(CURDIR)/$(WEB_BUILD_DIR)
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Each row of the tables in tests/mutants/ is a fault some test must catch:
# applied one at a time, rebuilt, and the tests that cover it run. Too slow
# for every run of the tests; the result goes to bench/results.md.
mutate: test-build
	python3 tools/mutate.py

# The two commands above on a bare Debian 12 made in build-bare-debian/ with
# mmdebstrap (installed when missing), from a clone of HEAD: `make run` with a
# dialogue on its input, then `make test`. Needs root and Debian's archive;
# too slow for every run of the tests.
BARE_DEBIAN_DIR = build-bare-debian
.PHONY: check-bare-debian
check-bare-debian:
	bash tools/install-test-deps.sh chroot
	$(if $(filter 0,$(shell id -u)),,sudo) bash tools/check-bare-debian.sh $(BARE_DEBIAN_DIR)

# The Debian source package built as a distribution's build daemon builds it:
# in a clean Debian 12 with only its build dependencies, as a user, offline;
# then lintian. Needs root and Debian's archive.
DEBIAN_SOURCE_DIR = build-debian-source
.PHONY: check-debian-source
check-debian-source:
	bash tools/install-test-deps.sh chroot packages
	DEB_BUILD_OPTIONS=nocheck bash packaging/build-packages.sh . $(DEBIAN_SOURCE_DIR)/packages $(JOBS) deb
	$(if $(filter 0,$(shell id -u)),,sudo) bash tools/check-debian-source.sh $(DEBIAN_SOURCE_DIR)/chroot \
	  $(DEBIAN_SOURCE_DIR)/packages

clean:
	rm -rf $(BARE_DEBIAN_DIR) $(DEBIAN_SOURCE_DIR) $(BUILD_DIR) $(WIN_BUILD_DIR) $(LIBCXX_BUILD_DIR) build-asan build-fuzz \
	  $(WEB_BUILD_DIR)

# --- Benchmarks, sanitizers, fuzzing and the packages ------------------------
# bench:          the native benchmark, and the web page's budgets when the web
#                 toolchain (emscripten, npm, Chromium) is there; fails when a
#                 row misses its target; the tables go to $(BENCH_RESULTS)
# bench-native:   start-up, memory, long line, key-wait CPU and size of
#                 build/ragozo against a floor program (bench/floor.c)
# bench-web:      the web page's transfer size and time to the first question
# bench-results:  copies the tables of the last `make bench` to bench/results.md
# test-sanitized: the whole test suite built with ASan + UBSan (build-asan)
# fuzz-smoke:     each fuzz target for a few seconds (build-fuzz, clang)
# fuzz:           each fuzz target for FUZZ_SECONDS
# package:        in $(PACKAGE_DIR), each from scratch, by
#                 packaging/build-packages.sh: the Debian source package and
#                 the binary package built from it by dpkg-buildpackage (which
#                 runs the native tests; DEB_BUILD_OPTIONS=nocheck leaves them
#                 out), the static program as a tarball, and with MinGW-w64
#                 the Windows zip and, with wixl and msitools, the installer
# deb:            the Debian packages alone, the same way
# rpm:            the RPM packages alone (packaging/rpm/ragozo.spec, with
#                 rpmbuild), in $(PACKAGE_DIR)/rpm
BENCH_RUNS ?= 2000
BENCH_RESULTS = $(BUILD_DIR)/bench/results.md
FUZZ_SECONDS ?= 60
PACKAGE_DIR ?= $(BUILD_DIR)/packages
have = $(shell command -v $(1) >/dev/null 2>&1 && echo yes)
WEB_TOOLCHAIN = $(and $(call have,emcmake),$(call have,npm),$(call have,chromium))

.PHONY: bench bench-native bench-web bench-results test-sanitized fuzz-build fuzz-smoke fuzz \
  package deb rpm

bench:
	@status=0; \
	$(MAKE) --no-print-directory bench-native || status=1; \
	if [ -n "$(WEB_TOOLCHAIN)" ]; then \
	  $(MAKE) --no-print-directory bench-web || status=1; \
	else \
	  echo "The web page's budgets left out: no emscripten, npm or Chromium (make bench-web)"; \
	fi; \
	echo "Results in $(BENCH_RESULTS); \`make bench-results\` copies them to bench/results.md"; \
	exit $$status

bench-native: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target ragozo ragozo_bench ragozo_floor
	cmake --install $(BUILD_DIR) --prefix $(BUILD_DIR)/stripped --strip > /dev/null
	$(BUILD_DIR)/bench/ragozo_bench $(BUILD_DIR)/ragozo $(BUILD_DIR)/stripped/bin/ragozo \
	  $(BUILD_DIR)/bench/ragozo_floor $(BENCH_RUNS) $(BENCH_RESULTS)

bench-web: web web-test-deps
	node bench/web_page.js $(WEB_BUILD_DIR) $(BENCH_RESULTS)

bench-results:
	@test -f $(BENCH_RESULTS) || { echo "no $(BENCH_RESULTS): run make bench first"; exit 1; }
	{ cat $(BENCH_RESULTS); sed -n '/^## Mutation pass/,$$p' bench/results.md | sed '1s/^/\n/'; } \
	  > bench/results.md.new && mv bench/results.md.new bench/results.md

test-sanitized:
	cmake --preset asan $(TEST_CMAKE_FLAGS)
	cmake --build --preset asan --parallel $(JOBS)
	ctest --preset asan --parallel $(JOBS)

fuzz-build:
	cmake --preset fuzz $(TEST_CMAKE_FLAGS)
	cmake --build --preset fuzz --parallel $(JOBS)

fuzz-smoke: fuzz-build
	ctest --preset fuzz --parallel $(JOBS)

fuzz:
	bash tools/install-test-deps.sh fuzz
	$(MAKE) --no-print-directory fuzz-build
	bash tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

package:
	bash packaging/build-packages.sh . $(PACKAGE_DIR) $(JOBS)

deb:
	bash packaging/build-packages.sh . $(PACKAGE_DIR) $(JOBS) deb

rpm:
	bash packaging/build-packages.sh . $(PACKAGE_DIR) $(JOBS) rpm

# --- The web page ------------------------------------------------------------
# web:   the program as WebAssembly with its page in build-web, and the folder
#        to publish in build-web/site (emscripten, and the terminal from
#        web/node_modules, installed from the lockfile without the test
#        packages)
# serve: serves build-web/site on localhost, compressed, as a static host would
WEB_PORT ?= 8000
# What `npm ci` installed last: the page's packages alone, or with the test
# packages (the browser driver) too.
WEB_PAGE_DEPS = web/node_modules/.ragozo-page
WEB_TEST_DEPS = web/node_modules/.ragozo-tests

.PHONY: web serve web-deps web-test-deps

$(WEB_PAGE_DEPS): web/package-lock.json
	npm ci --prefix web --omit=dev --no-audit --no-fund
	touch $@

$(WEB_TEST_DEPS): web/package-lock.json
	npm ci --prefix web --no-audit --no-fund
	touch $@ $(WEB_PAGE_DEPS)

web-deps: $(WEB_PAGE_DEPS)

web-test-deps: $(WEB_TEST_DEPS)

$(WEB_BUILD_DIR)/CMakeCache.txt: | web-deps
	$(EMSDK_NODE_PATH) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DRAGOZO_TESTS=OFF

web: web-deps $(WEB_BUILD_DIR)/CMakeCache.txt
	$(EMSDK_NODE_PATH) cmake --build $(WEB_BUILD_DIR) --parallel $(JOBS)

serve: web
	node tools/static_server.js $(WEB_BUILD_DIR)/site $(WEB_PORT)
