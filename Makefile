# The two entry points of the README. Both set up the machine first.
#   make play : build the release program and run it (headless self-play without a display)
#   make test : build with sanitizers and run every test
# In CI (CI=true) the test build also treats warnings as errors.

TEST_PRESET := $(if $(filter true,$(CI)),ci,debug)
JOBS ?= $(shell nproc)

.PHONY: play test setup build-release build-test

setup:
	@scripts/setup

build-release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-test: setup
	cmake --preset $(TEST_PRESET)
	cmake --build --preset $(TEST_PRESET) -j $(JOBS)

play: build-release
	build/release/src/app/busgame $(ARGS)

test: build-test
	ctest --preset $(TEST_PRESET) -j $(JOBS)
