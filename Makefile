# Top-level commands: make, make run, make test, make bench; make install,
# make uninstall, make package, make test-package, make screenshots;
# make level-curve.
# Everything goes through CMake in build/; the data files land in data/.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
PACKAGES   := $(shell sed -e 's/\#.*//' debian-packages.txt)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# make install: PREFIX is compiled into the game (its data folder is
# PREFIX/share/games/kestrix); DESTDIR only moves the files at install time.
PREFIX     ?= /usr/local
DESTDIR    ?=
# The Debian package is built in a tree of its own, configured for /usr.
DEB_BUILD  ?= $(BUILD)/deb
CCACHE     := $(shell command -v ccache 2>/dev/null)

.PHONY: all deps configure build run test bench clean install uninstall package screenshots test-package

all: build

# Install whichever Debian packages are missing (apt-get update only when needed).
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kestrix

test: build
	tools/with-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	tools/with-xvfb.sh tools/run-benchmarks.sh $(BUILD)

# make level-curve: the level checker's table of content/levels/ into
# docs/levels-check-after.txt, then the plot and the table of docs/levels.md
# from it (python3, rsvg-convert).
# make demos: the demo replays of content/replays/, played anew by the level
# checker's human-paced player on the built levels (three levels on easy, two
# on normal, then a give-up). Run it when the levels or the rules change on
# purpose (the tests demo_replay_verifies_* say when), and commit the files.
.PHONY: demos
demos: build
	./$(BUILD)/kestrix-levels demo data/level.dat content/replays/demo-easy.replay 1 3
	./$(BUILD)/kestrix-levels demo data/level.dat content/replays/demo-normal.replay 2 2

# make po: after a text was marked or changed in the code, po/kestrix.pot and
# every po/LL.po of po/LINGUAS brought up to it (a language new in LINGUAS
# gets its po/LL.po begun); then translate what is new or fuzzy: the build
# refuses a catalogue with an untranslated or fuzzy message.
.PHONY: po
po: configure
	cmake --build $(BUILD) -j $(JOBS) --target kestrix_po_update

.PHONY: level-curve
level-curve: build
	./$(BUILD)/kestrix-levels check content/levels/*.lvl > docs/levels-check-after.txt
	tools/levels/plot_curve.py

# make fuzz: the libFuzzer targets of fuzz/ in their own clang build
# (FUZZ_BUILD), checked to instrument every file it compiles, seeded from the
# content the normal build makes, each run for FUZZ_SECONDS, two at a time
# (FUZZ_TARGETS: only those); fails when any target finds a fault.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 100
FUZZ_JOBS    ?= 2
FUZZ_TARGETS ?=
.PHONY: fuzz
fuzz: build
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ \
	  cmake -S . -B $(FUZZ_BUILD) -DKESTRIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE))
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	fuzz/instrumented.py $(FUZZ_BUILD)
	fuzz/corpus.sh $(FUZZ_BUILD) $(BUILD)
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Root is asked for (sudo) only when the destination cannot be written.
# Only what is installed is built: a new prefix recompiles the one file that
# holds the data folder, and no test.
install: configure
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS) --target kestrix_installed_files
	@target="$(abspath $(DESTDIR))$(PREFIX)"; dest="$$target"; while [ ! -e "$$dest" ]; do dest=$$(dirname "$$dest"); done; \
	sudo=; [ -w "$$dest" ] || sudo="$(SUDO)"; \
	echo "cmake --install $(BUILD)  (into $$target)"; \
	$$sudo env DESTDIR="$(abspath $(DESTDIR))" cmake --install $(BUILD)

# Removes exactly the files the last `make install` put in place (DESTDIR
# included), as it recorded them.
uninstall:
	@manifest=$(abspath $(BUILD))/installed-files.txt; sudo=; \
	if [ -f "$$manifest" ]; then while read -r f; do \
	  if [ -e "$$f" ] && [ ! -w "$$(dirname "$$f")" ]; then sudo="$(SUDO)"; fi; \
	done < "$$manifest"; fi; \
	$$sudo cmake -DMANIFEST="$$manifest" -P dist/uninstall.cmake

# build/kestrix_<version>_<arch>.deb, with all of Debian's hardening flags.
BUILDFLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: build
	@[ -f $(DEB_BUILD)/CMakeCache.txt ] || \
	  CFLAGS="$$($(BUILDFLAGS) CFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	  CXXFLAGS="$$($(BUILDFLAGS) CXXFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	  LDFLAGS="$$($(BUILDFLAGS) LDFLAGS)" \
	  cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
	    -DKESTRIX_DEBIAN_PACKAGE=ON -DKESTRIX_BUILD_TESTS=OFF \
	    -DKESTRIX_BUILT_DATA_DIR=$(abspath $(DEB_BUILD))/data \
	    -DKESTRIX_PACKAGE_OUTPUT_DIR=$(abspath $(BUILD)) \
	    $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE))
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

# The package on this machine: installed with apt-get, its game played from an
# empty folder under a private X display, its levels checked, then purged
# (also on failure). Needs root, or sudo; CI runs it after `make test`.
test-package: package
	tests/package/run.sh $(BUILD)

# Pictures of the real game for the README and the AppStream metadata.
screenshots: build
	cmake --build $(BUILD) -j $(JOBS) --target kestrix-screenshots
	./$(BUILD)/kestrix-screenshots docs/screenshots

clean:
	rm -rf $(BUILD)

# The sanitizer build (make test-sanitize, make soak): the whole tree with
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build tree of its own
# that writes its data files there too.
SAN_BUILD ?= build-sanitize
.PHONY: sanitize-configure
sanitize-configure: deps
	@[ -f $(SAN_BUILD)/CMakeCache.txt ] || \
	  cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIX_SANITIZE=ON \
	    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
	    -DKESTRIX_BUILT_DATA_DIR=$(abspath $(SAN_BUILD))/data \
	    $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE))

# make test-sanitize: the sanitizer build, then its CTest suite under Xvfb
# with every sanitizer report fatal, in the test programs and in every
# program they start (tools/sanitize/run-tests.sh). SANITIZE_LABELS picks
# the CTest labels (a regular expression, e.g. unit|integration); all when
# empty.
SANITIZE_LABELS ?=
.PHONY: test-sanitize
test-sanitize: sanitize-configure
	cmake --build $(SAN_BUILD) -j $(JOBS)
	tools/sanitize/run-tests.sh $(SAN_BUILD) '$(SANITIZE_LABELS)' $(JOBS)

# make soak: the sanitizer build of the game played for SOAK_SECONDS under a
# private X display, by a random monkey and a scripted player in turns; fails
# on a bad exit, an error in the log, unreadable user files, a sanitizer
# report or resident memory that keeps growing (see the README).
SOAK_SECONDS ?= 600
.PHONY: soak
soak: sanitize-configure
	cmake --build $(SAN_BUILD) -j $(JOBS) --target kestrix-soak
	ASAN_OPTIONS=detect_leaks=0 ./$(SAN_BUILD)/kestrix-soak $(SOAK_SECONDS)
