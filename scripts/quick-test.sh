#!/usr/bin/env bash
# The everyday check, a few minutes: installs what is missing, builds the release preset
# and runs its suite (the window tests on Qt's offscreen platform and, for a few cases,
# on a virtual X server). The whole test command is scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh suite
scripts/build.sh release
ctest --preset release
