#!/usr/bin/env bash
# The Debian package on this machine: installed with apt-get, its game played
# from an empty folder with a home of its own (kestrix_package_tests), the
# installed levels checked with the installed tool, then purged, leaving
# nothing of it under /usr. `make test-package` builds the package and runs
# this; CI runs it after `make test`.
#
# Usage: tests/package/run.sh [BUILD]   (BUILD: the build folder, default build)
#
# It needs root (or sudo) and a machine where kestrix is not installed. The
# package is purged, and any package its installation pulled in removed,
# whatever happens.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
apt() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y "$@"; }
# dpkg's own word for the package's state: installed, config-files, not-installed...
state() { dpkg-query -W -f='${db:Status-Status}' kestrix 2>/dev/null || echo not-installed; }
installed_packages() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort; }
step() { printf '\n== %s\n' "$*"; }

shopt -s nullglob
debs=("$build"/kestrix_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "want exactly one $build/kestrix_*.deb (make package), found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}
case $deb in /*) ;; *) deb=./$deb ;; esac  # a path, for apt-get, not a package name
if [ "$(state)" != not-installed ]; then
  echo "kestrix is on this machine already ($(state)); this test installs and purges it, so it stops here" >&2
  exit 1
fi

scratch=$(mktemp -d)
installed_packages > "$scratch/packages-before"
# The package's own paths under /usr, and which of them were there before it.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep '^/usr/' > "$scratch/deb-paths"
while read -r p; do [ -e "$p" ] && echo "$p"; done < "$scratch/deb-paths" > "$scratch/there-before" || true

pulled=
restore() {
  if [ "$(state)" != not-installed ]; then
    step "Purging the package (clean-up)"
    apt purge kestrix || true
  fi
  if [ -n "$pulled" ]; then
    step "Removing what the installation pulled in:" $pulled
    # shellcheck disable=SC2086
    apt purge $pulled || true
  fi
  rm -rf "$scratch"
}
trap restore EXIT
trap 'exit 130' INT TERM

step "Installing $deb"
apt install "$deb" || true
# Packages the installation brought besides kestrix (none where the build's
# own packages are in place) are taken away again at the end.
pulled=$(installed_packages | comm -13 "$scratch/packages-before" - | grep -vx kestrix || true)
[ "$(state)" = installed ]
dpkg -L kestrix | grep '^/usr/' > "$scratch/files"
echo "$(wc -l < "$scratch/files") paths under /usr"

step "Playing /usr/games/kestrix from an empty folder with a home of its own"
"$build/tests/kestrix_package_tests"

step "Checking the installed levels with the installed kestrix-levels"
/usr/bin/kestrix-levels check /usr/share/games/kestrix/level.dat

step "Purging the package"
apt purge kestrix
[ "$(state)" = not-installed ]

step "Looking for anything of the package left under /usr"
left=0
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  # A folder the package shares with the system stays: one that was there
  # before, or one another package owns.
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    if grep -qxF "$path" "$scratch/there-before" || dpkg-query -S "$path" > /dev/null 2>&1; then
      continue
    fi
  fi
  echo "left behind: $path"
  left=1
done < "$scratch/files"
[ "$left" = 0 ]
echo "nothing left: every file and folder of the package's list is gone or shared"

step "Package test passed"
