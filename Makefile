# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
GAME := $(RELEASE_DIR)/src/app/zorvik
ARGS ?=

.PHONY: deps play build content test bench bench-frame fuzz format lint clean gallery

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

content: build
	@if [ -x scripts/build-content ]; then scripts/build-content $(RELEASE_DIR); fi

play: content
	@scripts/play $(GAME) $(ARGS)

# docs/levels.md: a picture, the contraptions, the time limit and the difficulty of every level.
gallery: build
	$(RELEASE_DIR)/tools/level/zorvik-level gallery docs

# One sanitizer build at a moderate optimisation level keeps CI fast on two cores.
test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
	  -DZORVIK_SANITIZE=ON -DZORVIK_WERROR=ON -DZORVIK_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	@if [ -x scripts/build-content ]; then scripts/build-content $(TEST_DIR); fi
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF -DZORVIK_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@if [ -x scripts/build-content ]; then scripts/build-content $(BENCH_DIR); fi
	@for b in $(BENCH_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

# Frame cost, first frame and memory in a window beside Neverball, under Xvfb on two cores.
BENCH_FRAME_ARGS ?=
bench-frame: content
	bench/frame_bench.py --game $(GAME) $(BENCH_FRAME_ARGS)

fuzz: deps
	@scripts/fuzz-save $(FUZZ_DIR)
	@JOBS=$(JOBS) scripts/fuzz-scene $(FUZZ_DIR)

format:
	@find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

lint: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF
	@find src -name '*.cpp' | xargs clang-tidy -p $(RELEASE_DIR) --quiet \
	  -checks='-*,bugprone-use-after-move,bugprone-dangling-handle,bugprone-undefined-memory-manipulation,clang-analyzer-core.*,clang-analyzer-cplusplus.*'

clean:
	rm -rf build
