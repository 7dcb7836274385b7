#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the delivered data.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/install-deps.sh"
build="${PLANOREX_BUILD:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target planorex
exec "$build/planorex" "$@"
