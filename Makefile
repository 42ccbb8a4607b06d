# Talvex: set up, build, run and test.
# `make run`  installs what is missing (Debian, as root), builds and shows a small world.
# `make test` does the same set-up, then builds and runs every test in a normal
#             and in an AddressSanitizer + UndefinedBehaviorSanitizer configuration,
#             and builds the browser player and runs its tests (Node, headless Chromium).
# `make web`  builds the browser player's static site into build-web/site/.

SHELL          := /bin/bash
BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS    ?=
DEB_PACKAGES   := cmake ninja-build ccache g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
FUZZ_PACKAGES  := clang libclang-rt-14-dev
LINT_PACKAGES  := clang-format clang-tidy
WEB_PACKAGES   := emscripten chromium nodejs imagemagick
# The picture test renders an exported SVG with a renderer that has no blend modes.
TEST_PACKAGES  := imagemagick
WEB_DIR        ?= build-web
# The page tests drive Debian's chromium through this npm package (no browser download).
PLAYWRIGHT     := playwright-core@1.66.0
# And checks the pages' accessibility with this one.
AXE            := axe-core@4.14.1
# make lint checks clang-tidy on the C++ files changed since LINT_BASE (all of
# them when LINT_BASE is empty) and the layout of every file.
LINT_BASE      ?= HEAD~1
# The sanitizer tree is optimised lightly: its checks stay, its tests run
# several times faster than at -O0, and line tables keep reports readable.
SANITIZE_OPT   ?= -O1 -g1
FUZZ_DIR       ?= build-fuzz
FUZZ_SECONDS   ?= 60
FUZZ_TARGETS   := tokenizer command loader stepping
SOAK_STEPS     ?= 1000000

.PHONY: all deps build run test test-normal test-sanitize test-web web clean fuzz soak lint format

all: build

deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(DEB_PACKAGES)"

install-packages:
	@missing=""; \
	for p in $(PACKAGES); do \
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
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$(SANITIZE_OPT)" -DTALVEX_WERROR=ON -DTALVEX_SANITIZE=ON -DTALVEX_CHECK_INVARIANTS=ON -DTALVEX_BUILD_APP=OFF -DTALVEX_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "== opening examples/tour.vxw in the desktop program =="; \
	  $(BUILD_DIR)/app/talvex examples/tour.vxw; \
	else \
	  echo "No display: start the desktop program with $(BUILD_DIR)/app/talvex examples/tour.vxw"; \
	  echo "(or under a virtual display: xvfb-run $(BUILD_DIR)/app/talvex examples/tour.vxw)."; \
	  echo "Meanwhile, the headless demo:"; \
	  echo "== console of examples/first-world.vxw =="; \
	  $(BUILD_DIR)/cli/talvex-cli exec examples/first-world.vxw; \
	  echo; \
	  echo "== quantities it offers =="; \
	  $(BUILD_DIR)/cli/talvex-cli quantities examples/first-world.vxw; \
	fi

test-normal: build
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(TEST_PACKAGES)"
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -LE soak

test-sanitize: deps $(SANITIZE_DIR)/build.ninja
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(TEST_PACKAGES)"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -LE soak

test: test-normal test-sanitize test-web

# Debian's emscripten finds its JavaScript parser (acorn) through NODE_PATH; the
# native tool draws the lessons' pictures and writes the command reference.
web: build
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(DEB_PACKAGES) $(WEB_PACKAGES)"
	@if [ ! -f $(WEB_DIR)/build.ninja ]; then \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DTALVEX_WERROR=ON -DTALVEX_BUILD_APP=OFF -DTALVEX_BUILD_TESTS=OFF \
	    -DTALVEX_BUILD_BENCHMARKS=OFF; \
	fi
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR) -j $(JOBS)
	tools/make-site.sh $(BUILD_DIR)/cli/talvex-cli $(WEB_DIR)/site
	@echo "The site is in $(WEB_DIR)/site: serve it with"
	@echo "  python3 -m http.server -d $(WEB_DIR)/site 8000   and open http://localhost:8000/?lesson=..."

# Every document to the same fingerprint natively and in the browser build,
# then the page in headless Chromium.
test-web: build web
	@command -v npm >/dev/null || $(MAKE) --no-print-directory install-packages PACKAGES=npm
	@[ -d $(WEB_DIR)/node_modules/playwright-core ] && [ -d $(WEB_DIR)/node_modules/axe-core ] || \
	  npm install --prefix $(WEB_DIR) --no-audit --no-fund --loglevel=error $(PLAYWRIGHT) $(AXE)
	tests/web/run.sh $(BUILD_DIR)/cli/talvex-cli $(WEB_DIR)

# Every fuzz target for FUZZ_SECONDS on its seed corpus, two at a time (new inputs go to the
# build folder; findings are written there as crash-*, leak-*, timeout-*).
fuzz:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(DEB_PACKAGES) $(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTALVEX_FUZZ=ON -DTALVEX_BUILD_TESTS=OFF -DTALVEX_BUILD_BENCHMARKS=OFF -DTALVEX_BUILD_APP=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@set -- $(FUZZ_TARGETS); status=0; \
	while [ $$# -gt 0 ]; do \
	  pair="$$1 $${2:-}"; shift; [ $$# -gt 0 ] && shift; \
	  for t in $$pair; do \
	    mkdir -p $(FUZZ_DIR)/corpus-$$t; \
	    echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	    $(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -entropic=0 -dict=fuzz/talvex.dict \
	      -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ \
	      $(FUZZ_DIR)/corpus-$$t fuzz/corpus/$$t > $(FUZZ_DIR)/fuzz_$$t.log 2>&1 & \
	  done; \
	  for t in $$pair; do \
	    wait -n || status=1; \
	  done; \
	  for t in $$pair; do \
	    echo "-- fuzz_$$t"; \
	    grep -E "^(Done|stat::average_exec|==[0-9]+==ERROR|SUMMARY)|invariant" $(FUZZ_DIR)/fuzz_$$t.log || true; \
	  done; \
	  [ $$status -eq 0 ] || exit 1; \
	done

# The long randomised run with every kind of object (SOAK_STEPS steps).
soak: build
	cd $(BUILD_DIR) && TALVEX_SOAK_STEPS=$(SOAK_STEPS) ctest --output-on-failure -L soak

# Lays out every C++ file as .clang-format says.
format:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(LINT_PACKAGES)"
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The layout of every C++ file, and clang-tidy (.clang-tidy) on the sources a
# change touches.
lint: build
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(LINT_PACKAGES)"
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	@if [ -n "$(LINT_BASE)" ] && git rev-parse -q --verify "$(LINT_BASE)" >/dev/null; then \
	  files=$$(git diff --name-only --diff-filter=AM "$(LINT_BASE)" -- 'src/*.cpp' 'cli/*.cpp' 'app/*.cpp'); \
	else \
	  files=$$(git ls-files 'src/*.cpp' 'cli/*.cpp' 'app/*.cpp'); \
	fi; \
	if [ -z "$$files" ]; then echo "clang-tidy: no changed sources"; exit 0; fi; \
	echo "clang-tidy on:" $$files; \
	echo $$files | xargs -n 4 -P $(JOBS) clang-tidy -p $(BUILD_DIR) --quiet

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WEB_DIR)
