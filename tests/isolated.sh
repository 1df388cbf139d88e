#!/usr/bin/env bash
# Runs one test program headless, with HOME and the XDG folders in a fresh temporary folder.
set -u
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d "${TMPDIR:-/tmp}/kestrolane-test.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A desktop-sized screen: the offscreen platform's own 800 x 800 is smaller than the main window.
export QT_QPA_PLATFORM="offscreen:configfile=$here/offscreen_screen.json"
# The news page is fetched from loopback only (a closed port unless a test serves it).
export KESTROLANE_NEWS_HOST="127.0.0.1:9"
export TEST_OUTPUT_DIR="${TEST_OUTPUT_DIR:-$(pwd)/test-artifacts}"
mkdir -p "$TEST_OUTPUT_DIR"
cd "$home"
"$@"
