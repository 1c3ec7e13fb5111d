# make run   - installs missing Debian packages, builds optimised, starts the game
# make run-test ARGS="--scene PitchShiftTest" - the same with the test executable's scenes
# make test  - builds with ASan/UBSan and runs every test
#              (SHUFFLE=N: each test executable runs its cases in the order that seed N gives;
#               EXCLUDE=REGEX leaves out the ctest runs it matches, e.g. EXCLUDE=e2e/)
# make bench - builds optimised and runs the benchmarks
# make bench-window - the game in a window on a virtual display: start-up, idle CPU, frame rates
# make soak  - the monkey run for as long as asked (EVENTS=100000) on the sanitizer build
# make fuzz  - builds the libFuzzer targets with clang and runs each FUZZ_SECONDS (default 600)
JOBS ?= $(shell nproc)
ARGS ?=
EVENTS ?= 100000
SEED ?= 1
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 3
SHUFFLE ?=
EXCLUDE ?=

.PHONY: deps run run-test test bench bench-window build-release build-game build-asan clean soak fuzz

deps:
	@bash deps/install.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# Only the game: a first `make run` on a fresh machine builds no tests or benchmarks.
build-game: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target serolin

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-game
	./build/release/app/serolin $(ARGS)

run-test: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target serolin_test_app
	./build/release/app/serolin_test_app $(ARGS)

test: build-asan
	cd build/asan && $(if $(SHUFFLE),GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$(SHUFFLE)) \
		ctest --output-on-failure -j $(JOBS) --timeout 600 $(if $(EXCLUDE),-E '$(EXCLUDE)')

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

bench-window: build-release
	@bash deps/install.sh bench-packages.txt
	@bash bench/window.sh build/release/app/serolin

soak: build-asan
	python3 .ci/monkey.py --app build/asan/app/serolin --events $(EVENTS) --seed $(SEED) --per-run 400 --jobs 2

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build
