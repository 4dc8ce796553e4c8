# Set-up, build and test in one place. `make test` and `make run` work on a fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
LEAGUE     ?= league

DEB_BUILD  = g++ cmake make pkg-config libncurses-dev liblmdb-dev libpng-dev libsixel-dev \
             libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libcups2-dev
DEB_TEST   = python3 python3-dbfread tmux locales cups-daemon
DEB_RUN    = libcups2 libpng16-16 libsixel1
# The Debian package's tools (`make deb`) and the manual page's lint.
DEB_PACKAGING = dpkg-dev file groff-base lintian
# The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
DEB_FUZZ   = clang libclang-rt-dev

.PHONY: all deps fuzz-deps build test asan-test fuzz fuzz-smoke run bench clean
.PHONY: install uninstall deb deb-check

all: build

# Installs only the packages of $(1) that are missing; needs root (as in CI) to install.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages:$$missing (run 'sudo make deps')"; \
	  fi; \
	fi
endef

deps:
	$(call install_missing,$(DEB_BUILD) $(DEB_TEST) $(DEB_RUN) $(DEB_PACKAGING))

fuzz-deps:
	$(call install_missing,$(DEB_FUZZ))

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPENNANTRY_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j$(JOBS)

# Builds the program alone (the tests are `make test`'s); the program needs a terminal.
run: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j$(JOBS) --target pennantry
	@if [ ! -f $(LEAGUE)/PNXFDATA.DAT ]; then $(BUILD)/pennantry --demo $(LEAGUE); fi
	$(BUILD)/pennantry --dir $(LEAGUE)

# The fuzz targets and their seed corpora, built with clang in their own directory (the gcc
# build is left as it is); `make fuzz-smoke` runs each for FUZZ_RUNS inputs from its corpus.
FUZZ_RUNS ?= 4000
fuzz: deps fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPENNANTRY_FUZZ=ON -DPN_FUZZ_RUNS=$(FUZZ_RUNS)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	cmake --build $(FUZZ_BUILD) --target fuzz_corpora

fuzz-smoke: fuzz
	cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPENNANTRY_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)
	$(BUILD)/bench/pennantry_bench
	$(BUILD)/bench/pennantry_update_bench
	$(BUILD)/bench/pennantry_ranking_bench
	$(BUILD)/bench/pennantry_season_bench
	$(BUILD)/bench/pennantry_import_bench

# Installed like any other tool: `sudo make install` (PREFIX, default /usr/local; DESTDIR for a
# staging root), `sudo make uninstall` with the same PREFIX; `make deb` writes the Debian package
# into $(BUILD)/ from the same install rules, and `make deb-check` checks it as CI does.
PREFIX ?= /usr/local

install: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j$(JOBS) --target pennantry manual_page
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

uninstall: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j$(JOBS) --target pennantry manual_page
	DESTDIR="$(DESTDIR)" cmake -DBUILD_DIR=$(BUILD) -DPREFIX=$(PREFIX) -P packaging/uninstall.cmake

deb: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j$(JOBS) --target pennantry manual_page
	rm -f $(BUILD)/pennantry_*.deb
	cd $(BUILD) && cpack -G DEB

deb-check: deb
	packaging/check_deb $(BUILD)/pennantry_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
