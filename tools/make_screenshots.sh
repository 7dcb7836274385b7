#!/usr/bin/env bash
# Makes the pictures of the user guide (docs/*.png) from the real window: the floor-plan test draws
# its plan under Xvfb and takes them on the way.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLANOREX_BUILD:-$here/build}"
cmake --build "$build" -j"$(nproc)" --target planorex
python3 "$here/tests/qt/floor_plan.py" "$build/planorex" "$here/data" --screenshots "$here/docs"
