# Two commands matter: `make run` builds and starts the program, `make test`
# installs what the tests need, builds them with the sanitizers and runs them.

BUILD_DIR ?= build
TEST_DIR ?= build-test
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: all build run test test-deps bench clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/korvel $(ARGS)

test-deps:
	sh scripts/install-deps.sh test

test: test-deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKORVEL_TESTS=ON -DKORVEL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	sh scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./$(BENCH_DIR)/korvel_bench
	./$(BENCH_DIR)/korvel_file_bench
	./$(BENCH_DIR)/korvel_idle_bench

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(BENCH_DIR)
