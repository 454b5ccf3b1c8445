#!/usr/bin/env bash
# Runs the physics scenes both Bullets are held to (tests/physics_parity) in the web build, under
# node on ammo from web/node_modules: the engine's physics on the browser's Bullet.
# Usage: physics_parity.sh. Exits 77 (skipped) when node, ammo or the web preset is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
ammo="$root/web/node_modules/ammojs-typed/ammo/ammo.wasm.js"
if ! command -v emcc >/dev/null || ! command -v node >/dev/null; then
  echo "skipped: emcc or node is not installed (scripts/setup installs them)"
  exit 77
fi
if [ ! -f "$ammo" ]; then
  echo "skipped: $ammo is missing (scripts/setup installs the npm packages)"
  exit 77
fi
if ! cmake --list-presets 2>/dev/null | grep -q '"web"'; then
  echo "skipped: this tree has no web preset to build the browser's physics with"
  exit 77
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target physics_parity_web
# This emscripten's loader takes node's fetch for a browser's and fails on file paths: turn it off.
BUSGAME_AMMO_JS="$ammo" node --no-experimental-fetch "$(find build/web -name physics_parity_web.js | head -1)"
