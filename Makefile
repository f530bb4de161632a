# Wraps CMake: `make run` builds and starts the program, `make windows`
# cross-builds the Windows program, `make test` installs what the tests need,
# builds both and runs every test (the Windows program's under Wine).
BUILD_DIR ?= build
WIN_BUILD_DIR ?= build-win
CMAKE_FLAGS ?=
WIN_CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DRAGOZO_TESTS=OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run windows test test-deps clean

all: build

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	./$(BUILD_DIR)/ragozo

$(WIN_BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(WIN_BUILD_DIR) $(WIN_CMAKE_FLAGS)

windows: $(WIN_BUILD_DIR)/CMakeCache.txt
	cmake --build $(WIN_BUILD_DIR) --parallel $(JOBS)

test-deps:
	bash tools/install-test-deps.sh

test: test-deps
	cmake -S . -B $(WIN_BUILD_DIR) $(WIN_CMAKE_FLAGS)
	cmake --build $(WIN_BUILD_DIR) --parallel $(JOBS)
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) \
	  -DRAGOZO_WINDOWS_PROGRAM=$(CURDIR)/$(WIN_BUILD_DIR)/ragozo.exe
	cmake --build $(BUILD_DIR) --parallel $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(WIN_BUILD_DIR)
