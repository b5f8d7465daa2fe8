#!/usr/bin/env bash
# Fetches a Debian source package (its newest version in the suites the machine installs from)
# through a private apt configuration, unpacks it once into a cache, and prints its folder:
#
#   scripts/fetch_source.sh PACKAGE             unpacks PACKAGE once; prints its folder
#   scripts/fetch_source.sh --version PACKAGE   prints the version it would fetch
#
# The cache is DOJO_SOURCE_CACHE, default ~/.cache/dojorush/sources: PACKAGE-VERSION/ holds the
# unpacked source and PACKAGE links to the newest one fetched (the build finds Bullet there). The
# machine's own apt configuration is left as it is: the lists and the downloads stay in the
# cache. The lists are read again once a day; offline, the ones kept (or, failing those, the
# newest source already unpacked) do.
set -Eeuo pipefail

CACHE=${DOJO_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dojorush/sources}
say() { echo "fetch_source.sh: $*" >&2; }
usage() { echo "usage: scripts/fetch_source.sh [--version] PACKAGE" >&2; }

version_only=0
if [ "${1:-}" = "--version" ]; then
  version_only=1
  shift
fi
[ $# -eq 1 ] || { usage; exit 2; }
pkg=$1
[[ $pkg =~ ^[a-z0-9][a-z0-9.+-]*$ ]] || { say "'$pkg' is not a Debian source package name"; exit 2; }

APT_DIR=$CACHE/apt
mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial" "$APT_DIR/parts"
# The source lines of the suites the machine installs from.
cat >"$APT_DIR/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
# apt_private apt-get|apt-cache ARGS...
apt_private() {
  local tool=$1
  shift
  "$tool" -q \
    -o Dir::Etc::SourceList="$APT_DIR/sources.list" \
    -o Dir::Etc::SourceParts="$APT_DIR/parts" \
    -o Dir::State="$APT_DIR" \
    -o Dir::State::Lists="$APT_DIR/lists" \
    -o Dir::State::status=/var/lib/dpkg/status \
    -o Dir::Cache="$APT_DIR/cache" \
    -o Debug::NoLocking=1 \
    -o APT::Sandbox::User=root \
    "$@"
}

# Another fetch running at the same time (two builds configuring at once) waits for this one.
exec 9>"$CACHE/.lock"
flock 9

if [ -z "$(find "$APT_DIR/lists" -name '*Sources*' -mtime -1 2>/dev/null | head -n1)" ]; then
  apt_private apt-get update >"$APT_DIR/update.log" 2>&1 ||
    say "apt source lists could not be refreshed (see $APT_DIR/update.log); using the ones kept"
fi

version=$(apt_private apt-cache showsrc "$pkg" 2>/dev/null | awk '/^Version:/ {print $2}' |
  sort -V | tail -n1 || true)
if [ -z "$version" ]; then
  # No lists at all (offline on the first run after they were lost): the newest unpacked source.
  kept=$(find "$CACHE" -mindepth 2 -maxdepth 2 -path "$CACHE/$pkg-*/.unpacked" -printf '%h\n' \
    2>/dev/null | sort -V | tail -n1)
  [ -n "$kept" ] || { say "no source package $pkg in the apt lists, and none kept in $CACHE"; exit 1; }
  version=${kept#"$CACHE/$pkg-"}
  say "no apt lists to read; using the kept $pkg $version"
fi
if [ "$version_only" -eq 1 ]; then
  echo "$version"
  exit 0
fi

dir=$CACHE/$pkg-$version
if [ ! -f "$dir/.unpacked" ]; then
  say "fetching the source of $pkg $version"
  rm -rf "$dir" "$dir.tmp"
  mkdir -p "$dir.tmp"
  (cd "$dir.tmp" && apt_private apt-get source --only-source "$pkg=$version" >fetch.log 2>&1) ||
    { say "apt-get source $pkg=$version failed:"; tail -n5 "$dir.tmp/fetch.log" >&2; exit 1; }
  unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$unpacked" ] || { say "apt-get source $pkg=$version unpacked nothing"; exit 1; }
  mv "$unpacked" "$dir"
  rm -rf "$dir.tmp"
  touch "$dir/.unpacked"
fi
ln -sfn "$pkg-$version" "$CACHE/$pkg"
echo "$dir"
