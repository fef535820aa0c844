#!/usr/bin/env bash
# Builds and starts the application; without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
app="${ORBIK_BUILD_DIR:-build}/src/TarselOrbik"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$app" "$@"
fi
exec "$app" "$@"
