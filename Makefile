# The two commands of a fresh machine: `make run` and `make test`. Each target installs the
# Debian packages it needs and no others (scripts/install-deps).
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

# ctest names the tests it skipped but not why: the reasons the test cases gave, after the suite.
SKIPPED = sed -n 's/^SKIP   : \([^ ]*() \)/skipped: \1/p' Testing/Temporary/LastTest.log 2>/dev/null

.PHONY: deps deps-test deps-bench deps-fuzz configure build run test test-sanitize fuzz bench clean

deps:
	./scripts/install-deps run

deps-test:
	./scripts/install-deps test

deps-bench:
	./scripts/install-deps bench

deps-fuzz:
	./scripts/install-deps fuzz

# A new build folder is configured without the test suite, so that running needs no test
# libraries; a folder that `make test` has configured keeps its tests.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DZENTOKA_TESTS=OFF)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/zentoka

test: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTOKA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS); \
	  status=$$?; $(SKIPPED); exit $$status

test-sanitize: deps-test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZENTOKA_SANITIZE=ON -DZENTOKA_TESTS=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS); \
	  status=$$?; $(SKIPPED); exit $$status

# Release build of the benchmarks; each runs with an empty home of its own, off screen.
bench: deps-bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZENTOKA_BENCH=ON -DZENTOKA_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	set -e; for b in $(BENCH_BUILD)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  home=$$(mktemp -d); \
	  HOME=$$home QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$$b"; \
	  rm -rf "$$home"; \
	done

# The file readers under libFuzzer for a bounded time; any crash, leak or sanitizer report
# fails. New inputs go to the build folder, the committed seed corpus stays as it is. The
# target's own standard error (the readers' parse messages) is discarded; sanitizer reports are not.
fuzz: deps-fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZENTOKA_FUZZ=ON -DZENTOKA_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_leitura
	mkdir -p $(FUZZ_BUILD)/corpus
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_leitura -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
	    -close_fd_mask=2 -dict=tests/fuzz/xml.dict -artifact_prefix=$(FUZZ_BUILD)/ \
	    $(FUZZ_BUILD)/corpus tests/fuzz/corpus

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
