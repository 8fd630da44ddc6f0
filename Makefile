# Set-up and everyday commands; everything goes through CMake and Ninja in build/.
BUILD_DIR ?= build
# What CI builds is what a new user gets: unity builds, RelWithDebInfo, warnings as errors.
# CMAKE_FLAGS adds to these (a later -D wins, e.g. CMAKE_FLAGS=-DCMAKE_UNITY_BUILD=OFF).
DEFAULT_CMAKE_FLAGS ?= -DCMAKE_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOPV_WERROR=ON
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build program run test bench artifacts sanitize tsan fuzz fuzz-deps \
	check-units clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(DEFAULT_CMAKE_FLAGS) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the program needs: the program, its templates and shared files (make test builds the
# tests and benchmarks too).
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target opv_program

run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display found. Start the program under a virtual display with:"; \
		echo "    xvfb-run -a $(BUILD_DIR)/src/app/opv"; \
	else \
		$(BUILD_DIR)/src/app/opv; \
	fi

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/opv_bench

# Tests whose names contain "Artifact" write their pictures when OPV_ARTIFACTS_DIR is set.
artifacts: build
	mkdir -p $(BUILD_DIR)/artifacts
	@for test in $(BUILD_DIR)/tests/*/test_* $(BUILD_DIR)/tests/*/*/test_*; do \
		[ -f "$$test" ] && [ -x "$$test" ] || continue; \
		OPV_ARTIFACTS_DIR=$(CURDIR)/$(BUILD_DIR)/artifacts QT_QPA_PLATFORM=offscreen \
			"$$test" --gtest_filter='*Artifact*' > /dev/null || exit 1; \
	done
	@# The eight field dialogs and the two text editors side by side in one picture.
	@cd $(BUILD_DIR)/artifacts && montage -label '%t' field-dialogs-*.png editor-text*.png \
		-tile 4x -geometry +8+8 -background white field-dialogs.png
	@ls -l $(BUILD_DIR)/artifacts

# The tests with AddressSanitizer and UndefinedBehaviorSanitizer (GCC) in their own folder, a plain
# (not unity) build. SANITIZE_READERS=1 keeps only the tests of the readers of outside bytes in the
# test programs; SANITIZE_TESTS limits the CTest run to the test programs it matches (a regular
# expression, e.g. test_base), SANITIZE_CASES to the cases (a gtest filter, e.g. 'TypedStream*').
# Qt and fontconfig keep caches until exit, so leak reports are off.
SANITIZE_DIR ?= build-sanitize
SANITIZE_READERS ?=
SANITIZE_TESTS ?= .
SANITIZE_CASES ?= *
READERS_FLAG = -DOPV_SANITIZE_READERS=$(if $(filter 1,$(1)),ON,OFF)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=OFF \
		-DOPV_SANITIZE=ON -DOPV_BUILD_BENCH=OFF $(call READERS_FLAG,$(SANITIZE_READERS)) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) GTEST_FILTER='$(SANITIZE_CASES)' \
		ctest --output-on-failure --no-tests=error -j $(JOBS) -R '$(SANITIZE_TESTS)'

# The document tests under ThreadSanitizer in their own folder: the zoom renderer's stress test
# and everything else the document tests hold. TSAN_TESTS is a gtest filter; TSAN_KEEP (names of
# test units) builds only those into the test program, as CI does. Qt is not built with the
# sanitizer, so it cannot see how Qt's own painting threads hand their work back: tests/tsan.supp
# keeps what Qt does inside its libraries out of the reports, never what our code does.
TSAN_DIR ?= build-tsan
TSAN_TESTS ?= *
TSAN_KEEP ?=
TSAN_ENV = TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp"
tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DOPV_TSAN=ON -DOPV_BUILD_BENCH=OFF -DOPV_KEEP_TESTS="$(TSAN_KEEP)" $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target test_document
	cd $(TSAN_DIR) && $(TSAN_ENV) QT_QPA_PLATFORM=offscreen \
		tests/document/test_document --gtest_filter='$(TSAN_TESTS)'

# libFuzzer targets (clang, both sanitizers) in build-fuzz/, seeded by the program's own writers
# into build-fuzz/corpus/<target>/, each run FUZZ_TIME seconds; a crash fails the run and leaves
# its input in build-fuzz/crashes/<target>/. FUZZ_READER_TESTS=1 first builds and runs the tests
# of the readers in the same checked build (what CI does, so the libraries are built once). A
# plain build (no unity sources), so a source that does not compile on its own fails here.
FUZZ_DIR ?= build-fuzz
FUZZ_READER_TESTS ?=
FUZZ_TIME ?= 120
FUZZ_FLAGS ?= -max_len=65536 -timeout=20 -rss_limit_mb=3072
fuzz-deps:
	bash scripts/install-deps.sh --fuzz

fuzz: deps fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_UNITY_BUILD=OFF -DOPV_FUZZ=ON -DOPV_BUILD_BENCH=OFF $(call READERS_FLAG,$(FUZZ_READER_TESTS)) \
		-DOPV_BUILD_TESTS=$(if $(filter 1,$(FUZZ_READER_TESTS)),ON,OFF) $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	$(if $(filter 1,$(FUZZ_READER_TESTS)),cd $(FUZZ_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS))
	QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) $(FUZZ_DIR)/fuzz/opv_fuzz_seeds $(FUZZ_DIR)/corpus
	@failed=""; \
	for target in $$(cat $(FUZZ_DIR)/fuzz-targets.txt); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/crashes/$$target; \
		echo "fuzz: $$target for $(FUZZ_TIME) s"; \
		QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) $(FUZZ_DIR)/fuzz/fuzz_$$target \
			-max_total_time=$(FUZZ_TIME) $(FUZZ_FLAGS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_DIR)/crashes/$$target/ \
			$(FUZZ_DIR)/corpus/$$target > $(FUZZ_DIR)/fuzz-$$target.log 2>&1 \
			|| { failed="$$failed $$target"; tail -n 60 $(FUZZ_DIR)/fuzz-$$target.log; }; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: crashes in$$failed (inputs in $(FUZZ_DIR)/crashes/)"; exit 1; fi

# Every source compiled on its own for syntax (clang, in parallel), which the unity build cannot
# show: a plain configuration in build-check/ gives the compile commands; only Qt's generated
# sources are built there. Sources that open a unity source of BUILD_DIR are left out when that
# build exists (the unity build compiled them on their own already).
CHECK_DIR ?= build-check
check-units: deps
	bash scripts/install-deps.sh --check
	cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=OFF \
		-DOPV_CHECK_UNITS=ON -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF $(CMAKE_FLAGS) > /dev/null
	cmake --build $(CHECK_DIR) -j $(JOBS) --target \
		$$(ninja -C $(CHECK_DIR) -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$$/\1/p')
	python3 scripts/check-units.py $(CHECK_DIR) $(JOBS) $(wildcard $(BUILD_DIR))

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(CHECK_DIR)
