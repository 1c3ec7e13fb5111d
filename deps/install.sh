#!/usr/bin/env bash
# Installs the Debian packages listed in deps/debian-packages.txt (or the list named as the argument,
# e.g. bench-packages.txt) that are not installed yet.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
list=${1:-debian-packages.txt}
missing=()
while read -r pkg; do
  case "$pkg" in ""|\#*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$here/$list"
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
