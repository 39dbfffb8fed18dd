#!/usr/bin/env bash
# Makes sure the locales the test suite runs under exist: de_DE.UTF-8, whose decimal point is a
# comma. Generates it with localedef when `locale -a` does not list it (as root, or through sudo).
# The locale sources come with the Debian package `locales`.
set -euo pipefail

has_locale() {
  # `locale -a` writes the codeset in its normalised form ("de_DE.utf8").
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr -d '-' | grep -qx "$1"
}

generate() {
  local input=$1 charmap=$2 name=$3
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Generating the test locale $name"
  # localedef exits with 1 for mere warnings; the check below decides.
  $sudo localedef -i "$input" -f "$charmap" "$name" || true
}

if ! has_locale "de_de.utf8"; then
  generate de_DE UTF-8 de_DE.UTF-8
  if ! has_locale "de_de.utf8"; then
    echo "ensure-test-locales: could not generate de_DE.UTF-8 (is the package 'locales' installed?)" >&2
    exit 1
  fi
fi
