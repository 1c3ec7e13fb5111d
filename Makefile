# make run   - installs missing Debian packages, builds optimised, starts the game
# make test  - builds with ASan/UBSan and runs every test
# make bench - builds optimised and runs the benchmarks
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps run test bench build-release build-game build-asan clean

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

test: build-asan
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
