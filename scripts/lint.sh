#!/usr/bin/env bash
# Checks the sources without building them: their format (clang-format), the layering of their
# includes (scripts/check_layers.py) and that code a replay depends on calls none of the C
# library's elementary functions (scripts/check_portable_maths.py); with --tidy, clang-tidy over
# src/ as well (.clang-tidy).
# Every check runs; any finding fails the run. Installs nothing: a missing tool is named with the
# Debian package that gives it.
#
#   scripts/lint.sh [--tidy]     JOBS: clang-tidy processes at once (default: CPU count)
#
# clang-tidy reads the compile commands of a build configured without unity sources (a unity
# build's database names the merged sources, not src/'s): TIDY_BUILD_DIR, default build-tidy,
# configured here when it has no cache yet. Configuring is enough; nothing is compiled.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/lint.sh [--tidy]"; }
tidy=0
for arg in "$@"; do
  case $arg in
    --tidy) tidy=1 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "lint: unknown argument: $arg" >&2; usage >&2; exit 2 ;;
  esac
done

# tool NAME...: the first of the commands that is installed, or a line naming the package and 1.
tool() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null; then
      echo "$name"
      return 0
    fi
  done
  echo "lint: $1 is missing; install the Debian package $1 (apt-get install $1)" >&2
  return 1
}

failed=()

echo "=== format"
if format=$(tool clang-format-14 clang-format); then
  mapfile -d '' sources < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)
  if ! "$format" --dry-run --Werror "${sources[@]}"; then
    failed+=(format)
  fi
else
  failed+=(format)
fi

echo "=== layers"
if python=$(tool python3); then
  "$python" scripts/check_layers.py || failed+=(layers)
else
  failed+=(layers)
fi

echo "=== portable maths"
if python=$(tool python3); then
  "$python" scripts/check_portable_maths.py || failed+=(portable-maths)
else
  failed+=(portable-maths)
fi

if [ "$tidy" -eq 1 ]; then
  echo "=== tidy"
  if tidy_bin=$(tool clang-tidy-14); then
    build=${TIDY_BUILD_DIR:-build-tidy}
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_UNITY_BUILD=OFF \
        -DDOJO_BENCH=OFF >/dev/null
    else
      # Again, so that sources added since are in the database.
      cmake -S . -B "$build" >/dev/null
    fi
    mapfile -t units < <(find src -type f -name '*.cpp' | sort)
    missing=$(for f in "${units[@]}"; do
      grep -qF "\"$PWD/$f\"" "$build/compile_commands.json" || echo "$f"
    done)
    if [ -n "$missing" ]; then
      echo "lint: $build/compile_commands.json has no entry for $(echo "$missing" | head -1)" \
        "(a unity build?); set TIDY_BUILD_DIR to a build without CMAKE_UNITY_BUILD" >&2
      failed+=(tidy)
    else
      work=$(mktemp -d)
      trap 'rm -rf "$work"' EXIT
      jobs=${JOBS:-$(nproc)}
      status=0
      if runner=$(tool run-clang-tidy-14 2>/dev/null); then
        "$runner" -clang-tidy-binary "$tidy_bin" -p "$build" -j "$jobs" -quiet "^$PWD/src/" \
          >"$work/all.log" 2>&1 || status=$?
      else
        # One log a source, so that the parallel runs' lines do not mix (the inner shell expands
        # its arguments).
        # shellcheck disable=SC2016
        printf '%s\0' "${units[@]}" | xargs -0 -P "$jobs" -I{} sh -c \
          'exec "$1" -p "$2" --quiet "$3" >"$4/$(printf %s "$3" | tr / _).log" 2>&1' \
          sh "$tidy_bin" "$build" {} "$work" || status=$?
        cat "$work"/src_*.log >"$work/all.log"
      fi
      # One block per diagnostic (its line, then the source lines and notes under it); a header's
      # findings come once from every source that includes it, so each block is shown once.
      findings=$(sed 's/\x1b\[[0-9;]*m//g' "$work/all.log" | awk -v root="$PWD/" '
        /^[^ ]+:[0-9]+:[0-9]+: (warning|error):/ || /^(warning|error):/ {
          if (block != "" && !(block in seen)) { seen[block] = 1; printf "%s", block }
          block = ""; inside = 1
        }
        / warnings? generated\.$/ || /^[^ ]*clang-tidy[^ ]* / { inside = 0; next }
        inside { sub(root, ""); block = block $0 "\n" }
        END { if (block != "" && !(block in seen)) printf "%s", block }')
      if [ -n "$findings" ]; then
        echo "$findings"
        count=$(grep -cE '^([^ ]+:[0-9]+:[0-9]+: )?(warning|error):' <<<"$findings")
        echo "lint: clang-tidy: $count finding(s)" >&2
        failed+=(tidy)
      elif [ "$status" -ne 0 ]; then
        cat "$work/all.log"
        failed+=(tidy)
      fi
    fi
  else
    failed+=(tidy)
  fi
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint: failed: ${failed[*]}" >&2
  exit 1
fi
echo "lint: clean"
