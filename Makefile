# Two commands matter: `make run` builds and starts the program, `make test`
# installs what the tests need, builds them with the sanitizers and runs them.

BUILD_DIR ?= build
TEST_DIR ?= build-test
LIBCXX_DIR ?= build-libcxx
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= -1
FUZZ_TARGETS = taskfile csvimport macrofile keydecode switches dosfs getinput
KEYS ?= 1000000
SEED ?= 1
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: all build run test libcxx format-check test-deps bench fuzz monkey pictures clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/korvel $(ARGS)

test-deps:
	sh scripts/install-deps.sh test

test: test-deps format-check
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKORVEL_TESTS=ON -DKORVEL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) libcxx

# Every tracked source file as clang-format lays it out.
format-check:
	@command -v clang-format >/dev/null 2>&1 || sh scripts/install-deps.sh format
	@if ! command -v clang-format >/dev/null 2>&1; then \
	  echo "clang-format is not installed: the layout is not checked"; exit 0; fi; \
	{ git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests fuzz bench tools -name '*.[ch]*'; } \
	  | xargs clang-format --dry-run -Werror

# The program and both platforms built with clang and libc++, the C++ library
# of other systems, to keep the code to the standard library they share, and
# warning-free. Only built: Debian's GoogleTest is built against libstdc++
# and cannot link here.
libcxx:
	@if ! command -v clang++ >/dev/null 2>&1 && [ "$${CI:-}" != true ]; then \
	  echo "clang++ is not installed: the libc++ build is skipped"; exit 0; fi; \
	cmake -S . -B $(LIBCXX_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS="-stdlib=libc++ -Werror" -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ && \
	cmake --build $(LIBCXX_DIR) -j $(JOBS) --target korvel platform_headless

# The monkey test over KEYS random keys from SEED (or seeds "1,2,3"), with
# the sanitizers; a failure prints its seed and key so it can be replayed.
monkey: test-deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKORVEL_TESTS=ON -DKORVEL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS) --target korvel_monkey
	./$(TEST_DIR)/korvel_monkey $(KEYS) $(SEED)

# The README's pictures of the screen, drawn by the program on the headless
# platform into doc/; `make test` fails while the checked-in ones differ.
pictures: test-deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKORVEL_TESTS=ON -DKORVEL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS) --target korvel_pictures
	./$(TEST_DIR)/korvel_pictures doc

bench:
	sh scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./$(BENCH_DIR)/korvel_bench
	./$(BENCH_DIR)/korvel_file_bench
	./$(BENCH_DIR)/korvel_idle_bench

# Each fuzz target runs FUZZ_SECONDS (or FUZZ_RUNS executions, when given) on
# a copy of its seed corpus, which keeps the inputs it adds out of the
# repository; crashes land in $(FUZZ_DIR)/findings.
fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON -DKORVEL_SANITIZE=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@mkdir -p $(FUZZ_DIR)/findings
	@status=0; for t in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_DIR)/corpus/$$t; mkdir -p $(FUZZ_DIR)/corpus/$$t; \
	  cp fuzz/corpus/$$t/* $(FUZZ_DIR)/corpus/$$t/; \
	  $(abspath $(FUZZ_DIR))/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) \
	    -artifact_prefix=$(FUZZ_DIR)/findings/$$t- $(FUZZ_DIR)/corpus/$$t \
	    > $(FUZZ_DIR)/$$t.log 2>&1 || status=1; \
	  runs=$$(grep -o 'Done [0-9]* runs in [0-9]* second' $(FUZZ_DIR)/$$t.log | tail -1 | \
	    awk '{ printf "%s runs in %s s, %d exec/s", $$2, $$5, ($$5 > 0 ? $$2 / $$5 : $$2) }'); \
	  found=$$(ls $(FUZZ_DIR)/findings | grep -c "^$$t-" || true); \
	  echo "$$t: $${runs:-no runs (see $(FUZZ_DIR)/$$t.log)}, findings: $$found"; \
	done; exit $$status

# The Debian package of a Release build, left in $(BUILD_DIR) and checked by
# lintian when it is installed.
.PHONY: package
package:
	sh scripts/install-deps.sh package
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvel
	rm -f $(BUILD_DIR)/korvel_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	@if command -v lintian >/dev/null 2>&1; then \
	  echo "lintian $(BUILD_DIR)/korvel_*.deb:"; lintian $(BUILD_DIR)/korvel_*.deb; \
	else echo "lintian is not installed; the package was not checked"; fi

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(LIBCXX_DIR) $(BENCH_DIR) $(FUZZ_DIR)
