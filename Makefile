# make run   - install what is missing, configure, build and start zobwin130
# make test  - the same set-up, then the whole test suite (sanitized when CI is set): the unit tests,
#              then the X server scripts (label xvfb), which try the program just built as a user would
# make bench - build and run the benchmarks (Release)

JOBS ?= $(shell nproc)
ifdef CI
BUILD_DIR ?= build-ci
# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build and its
# links are a quarter quicker than with full debug information. -Og compiles as fast as -O0, and the
# sanitized code it makes runs the suite's work (the reference files, the program's starts) two to
# four times faster.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -Og" -DZOB_SANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
BENCH_DIR ?= build-bench

.PHONY: all deps configure build run test bench clean format

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/zobwin130

test: build
	cd $(BUILD_DIR) && \
	  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    QT_QPA_PLATFORM=offscreen && \
	  ctest --output-on-failure -j $(JOBS) --timeout 300 -LE xvfb && \
	  ZOB_XVFB=1 ctest --output-on-failure -j $(JOBS) -L xvfb

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOB_BUILD_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-ci build-bench
