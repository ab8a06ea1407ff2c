# Entry points: `make run`, `make test`, `make build`, `make bench`.
BUILD ?= build
# ON fails the build on any warning. A build folder is configured once, so it keeps the value it
# was first built with.
WERROR ?= OFF
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKVALE_WERROR=$(WERROR)

.PHONY: deps configure build run test bench format clean

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

# The app alone; `make test` and `make bench` build the rest.
run: configure
	cmake --build $(BUILD) --target inkvale
	@$(BUILD)/bin/inkvale

# The whole suite, slow tests included, one test per core.
JOBS ?= $(shell nproc)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Besides the benchmarks, the relay's and the working page's kill test at its full count of kills.
bench: build
	$(BUILD)/bin/inkvale_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	relay/bench/relay-bench.sh $(BUILD)
	INKVALE_WORKPAGE_KILLS=500 QT_QPA_PLATFORM=offscreen $(BUILD)/bin/test_workpage --gtest_filter='WorkPageKillTest.*'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
