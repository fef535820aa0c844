#!/bin/sh
# Runs one test with a fresh home and XDG folders, removed afterwards.
root=$(mktemp -d "${TMPDIR:-/tmp}/orbik-test.XXXXXX") || exit 1
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"
HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" \
  "$@"
rc=$?
rm -rf "$root"
exit $rc
