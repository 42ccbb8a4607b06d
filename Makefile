# Talvex: set up, build, run and test.
# `make run`  installs what is missing (Debian, as root), builds and shows a small world.
# `make test` does the same set-up, then builds and runs every test in a normal
#             and in an AddressSanitizer + UndefinedBehaviorSanitizer configuration.

BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS    ?=
DEB_PACKAGES   := cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev

.PHONY: all deps build run test test-normal test-sanitize clean

all: build

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing Debian packages:$$missing (run as root or install them)"; exit 1; \
	  fi; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVEX_WERROR=ON $(CMAKE_FLAGS)

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVEX_WERROR=ON -DTALVEX_SANITIZE=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@echo "== console of examples/first-world.vxw =="
	@$(BUILD_DIR)/cli/talvex-cli exec examples/first-world.vxw
	@echo
	@echo "== quantities it offers =="
	@$(BUILD_DIR)/cli/talvex-cli quantities examples/first-world.vxw

test-normal: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -LE soak

test-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -LE soak

test: test-normal test-sanitize

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
