# make run   - installs missing Debian packages, builds optimised, starts the game
# make test  - builds with ASan/UBSan and runs every test
#              (SHUFFLE=N: each test executable runs its cases in the order that seed N gives)
# make bench - builds optimised and runs the benchmarks
JOBS ?= $(shell nproc)
ARGS ?=
SHUFFLE ?=

.PHONY: deps run test bench build-release build-asan clean

deps:
	@bash deps/install.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-release
	./build/release/app/serolin $(ARGS)

test: build-asan
	cd build/asan && $(if $(SHUFFLE),GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$(SHUFFLE)) \
		ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
