#!/usr/bin/env bash
# Builds the browser's physics bridge with a small test program (physics_bridge_main.cpp) using
# Debian's emscripten, and runs it under node on ammo from web/node_modules.
# Usage: physics_bridge.sh BUILD_DIR. Exits 77 (skipped) when emcc, node or ammo is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:?build directory}"
ammo="$root/web/node_modules/ammojs-typed/ammo/ammo.wasm.js"
for tool in emcc node; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done
if [ ! -f "$ammo" ]; then
  echo "skipped: $ammo is missing (scripts/setup installs the npm packages)"
  exit 77
fi
mkdir -p "$out"
# Debian's emscripten runs its tools on node and needs its own modules when node is not Debian's.
export NODE_PATH=/usr/share/nodejs
web="$root/src/platform/physics/web"
emcc -std=c++20 -O2 -Wall -Wextra -Werror -I "$root/src" \
  "$root/tests/web/physics_bridge_main.cpp" "$web/bridge_world.cpp" \
  --js-library "$web/ammo_bridge.js" --pre-js "$web/ammo_loader.js" \
  -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 \
  -o "$out/physics_bridge_test.js"
# This emscripten's loader takes node's fetch for a browser's and fails on file paths: turn it off.
BUSGAME_AMMO_JS="$ammo" node --no-experimental-fetch "$out/physics_bridge_test.js"
