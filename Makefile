# make run   installs what the program needs, builds the program and its data, and starts it full screen
# make test  installs what the tests need too, builds everything, then the whole test suite, headless
BUILD ?= build
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# cmake --build runs make again: one line per step, not two more for every folder it enters.
MAKEFLAGS += --no-print-directory

.PHONY: all setup setup-run setup-package build build-program run test sanitized bench screenshots pictures-sheet \
        format format-check install deb

all: build

setup:
	bash scripts/setup test

setup-run:
	bash scripts/setup run

setup-package:
	bash scripts/setup package

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DBUILD_TESTING=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

# A new build folder is made without the tests, whose packages "make run" does not install; one that
# "make test" made keeps them, and only the program and its data are built.
build-program: setup-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) \
	    $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target program

run: build-program
	cd $(BUILD) && ./velandoria

# The sanitizer build of the program is compiled at the lowest priority while the suite runs: the end-to-end
# tests spend most of their time waiting for the screen, and the test processes keep their share of the CPU.
test: build
	cmake -S . -B $(SANITIZED) -DCMAKE_BUILD_TYPE=Debug -DENABLE_ASAN=ON $(CMAKE_ARGS) >/dev/null
	nice -n 19 cmake --build $(SANITIZED) -j $(JOBS) --target velandoria >$(SANITIZED)/compile.log 2>&1 & compiling=$$!; \
	    ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600; tested=$$?; \
	    bash tests/common/skipped.sh $(BUILD); \
	    wait $$compiling || { cat $(SANITIZED)/compile.log; exit 1; }; exit $$tested
	$(MAKE) --no-print-directory sanitized

# The real program built again with AddressSanitizer and UndefinedBehaviorSanitizer, under a thousand random
# clicks, drags, keys and pastes from each of two seeds at once, each on its own X server; any fault the
# sanitizers see ends its run and fails the target.
SANITIZED ?= $(BUILD)-sanitized
MONKEY_EVENTS ?= 1000
MONKEY_SEEDS ?= 1221 20261222
sanitized: build
	cmake -S . -B $(SANITIZED) -DCMAKE_BUILD_TYPE=Debug -DENABLE_ASAN=ON $(CMAKE_ARGS)
	cmake --build $(SANITIZED) -j $(JOBS) --target velandoria
	export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1; runs=""; \
	    for seed in $(MONKEY_SEEDS); do \
	        bash tests/e2e/monkey.sh $(SANITIZED)/velandoria $(BUILD)/PerVeland \
	            $(BUILD)/test-artefacts/monkey-sanitized-$$seed $(MONKEY_EVENTS) $$seed & runs="$$runs $$!"; \
	    done; \
	    failed=0; for run in $$runs; do wait $$run || failed=1; done; exit $$failed

bench: build
	bash bench/run $(BUILD)

# make screenshots: every screen of the program at 1024x768, 1366x768, 1920x1080 and 4K, in $(BUILD)/screenshots
screenshots: build
	bash tests/e2e/screenshots.sh $(BUILD)/velandoria $(BUILD)/PerVeland $(BUILD)/screenshots

# make install [PREFIX=/usr/local] [DESTDIR=...]: the programs, the data folder and the menu entry
PREFIX ?= /usr/local
install: build-program
	cmake --install $(BUILD) --prefix $(PREFIX)

# make deb: the Debian package, for "apt install ./velandoria_*.deb" in the build folder
deb: setup-package build-program
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/velandoria_*.deb

pictures-sheet: build
	cmake --build $(BUILD) --target pictures-sheet

FORMATTED = find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0
format:
	$(FORMATTED) | xargs -0 clang-format -i

# make format-check: fails, naming each place, where a source file differs from .clang-format's layout
format-check:
	$(FORMATTED) | xargs -0 clang-format --dry-run -Werror
