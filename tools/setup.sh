#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need, only
# when one is missing. Safe to run again. With --fuzz also clang and the
# libFuzzer runtime for the fuzz build (tools/fuzz.sh). qttranslations5-l10n
# holds Qt's own texts (file dialogs, context menus) in French.
# fonts-urw-base35 and fonts-liberation2 hold two of the serifs a system may
# give the TIMES rack font; the text-fit test runs in each (tests/fontsetups/).
set -euo pipefail
packages=(cmake make g++ pkg-config qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev
          qttools5-dev qttools5-dev-tools qttranslations5-l10n libbenchmark-dev xvfb xauth
          fonts-urw-base35 fonts-liberation2)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
