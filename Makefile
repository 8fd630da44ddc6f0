# Set-up and everyday commands; everything goes through CMake and Ninja in build/.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench artifacts clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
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
	@for test in $(BUILD_DIR)/tests/*/test_*; do \
		[ -f "$$test" ] && [ -x "$$test" ] || continue; \
		OPV_ARTIFACTS_DIR=$(CURDIR)/$(BUILD_DIR)/artifacts QT_QPA_PLATFORM=offscreen \
			"$$test" --gtest_filter='*Artifact*' > /dev/null || exit 1; \
	done
	@ls -l $(BUILD_DIR)/artifacts

clean:
	rm -rf $(BUILD_DIR)
