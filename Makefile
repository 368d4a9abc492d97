# Entry points for people and CI. Every target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_CONFIGURE = cmake -S . -G Ninja -Wno-dev
CTEST = ctest --output-on-failure --timeout 300 -j $(JOBS)

.PHONY: all deps build run test test-debug test-asan test-tsan test-none test-fuzz fuzz fuzz-build bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	$(CMAKE_CONFIGURE) -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target tabula

run: build
	build/release/app/tabula $(ARGS)

test: deps test-debug test-asan test-fuzz test-tsan test-none

# The test trees build without optimisation or full debug info, and as unity builds (sources joined
# eight at a time): compile time is what CI pays for.
TEST_CONFIGURE = $(CMAKE_CONFIGURE) -DCMAKE_BUILD_TYPE= -DTABULA_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON

test-debug:
	$(TEST_CONFIGURE) -B build/debug
	cmake --build build/debug -j $(JOBS)
	$(CTEST) --test-dir build/debug

test-asan:
	$(TEST_CONFIGURE) -B build/asan -DTABULA_SANITIZE=address,undefined
	cmake --build build/asan -j $(JOBS)
	$(CTEST) --test-dir build/asan

test-tsan:
	$(TEST_CONFIGURE) -B build/tsan -DTABULA_SANITIZE=thread
	cmake --build build/tsan -j $(JOBS) --target threaded_tests
	$(CTEST) --test-dir build/tsan -L threaded

# A build for no phone platform, where boot must stop at the ads module.
test-none:
	$(TEST_CONFIGURE) -B build/none -DTABULA_PLATFORM=none
	cmake --build build/none -j $(JOBS) --target boot_tests
	build/none/tests/boot_tests

# libFuzzer harnesses (fuzz/), built by clang with ASan and UBSan in a tree of their own. `make fuzz`
# runs each for FUZZ_SECONDS (FUZZERS names some of them); `make test` runs each for a few seconds.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 4
FUZZERS ?=

fuzz-build:
	CC=clang CXX=clang++ $(CMAKE_CONFIGURE) -B build/fuzz -DCMAKE_BUILD_TYPE= -DCMAKE_UNITY_BUILD=ON \
	  -DTABULA_FUZZ=ON -DTABULA_SANITIZE=address,undefined -DTABULA_BUILD_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

fuzz: deps fuzz-build
	scripts/fuzz $(FUZZ_SECONDS) $(FUZZERS)

test-fuzz: fuzz-build
	scripts/fuzz $(FUZZ_SMOKE_SECONDS)

bench: deps
	$(CMAKE_CONFIGURE) -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target tabula_bench
	cd bench && ../build/release/bench/tabula_bench $(BENCH_ARGS)

clean:
	rm -rf build
