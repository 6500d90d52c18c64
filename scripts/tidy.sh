#!/usr/bin/env bash
# clang-tidy with the checked-in .clang-tidy (the naming style and the bugprone checks) over
# every source file of the product code, the tools, the tests and the benches that the build's
# compile_commands.json lists; their headers come with them. Fails on any finding (the config
# makes every warning an error), on a file clang cannot compile, and when it checked fewer
# files than the build compiles there, so that a wrong path cannot pass by checking nothing.
#
#   scripts/tidy.sh [BUILD_DIR]     (build/release; `make build` first: Qt's generated headers)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
jobs=${JOBS:-$(nproc)}
folders='base|settings|interfaces|sim|render|os|gl|shows|x11|wayland|options|app|windows|web|tools|tests|bench'
sources="^$PWD/($folders)/"

log=$(mktemp)
trap 'rm -f "$log" "$log.plain"' EXIT
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet "$sources" >"$log" 2>&1 || status=$?
# The findings only: not the command run for each file, nor the counts of what the config
# leaves out (system headers, Qt's generated code).
sed 's/\x1b\[[0-9;]*m//g' "$log" >"$log.plain"
grep -vE '^(clang-tidy[-0-9]* |[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$|Suppressed [0-9]+ warnings|Use -header-filter)' \
  "$log.plain" || true

wanted=$(python3 -c 'import json, re, sys
print(sum(bool(re.match(sys.argv[2], e["file"])) for e in json.load(open(sys.argv[1]))))' \
  "$build/compile_commands.json" "$sources")
checked=$(grep -cE '^clang-tidy[-0-9]* ' "$log.plain" || true)
if [ "$checked" -ne "$wanted" ] || [ "$wanted" -eq 0 ]; then
  echo "tidy: checked $checked files of the $wanted the build compiles under $folders" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "tidy: clang-tidy found something in the $checked files (above)" >&2
  exit "$status"
fi
echo "tidy: $checked files, no findings"

# The Windows host and the Windows program, from the cross build (build/windows) when there is
# one: clang-tidy reads them as MinGW's g++ compiles them, through its headers.
windows_build=${WINDOWS_BUILD_DIR:-build/windows}
[ -f "$windows_build/compile_commands.json" ] || exit 0
mingw=/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
windows_sources="^$PWD/(windows|tests/windows|app/windows_)"
status=0
run-clang-tidy -p "$windows_build" -j "$jobs" -quiet -extra-arg=--target=x86_64-w64-mingw32 \
  -extra-arg=-Wno-unknown-warning-option -extra-arg=-isystem"$mingw" \
  -extra-arg=-isystem"$mingw/x86_64-w64-mingw32" "$windows_sources" >"$log" 2>&1 || status=$?
sed 's/\x1b\[[0-9;]*m//g' "$log" >"$log.plain"
grep -vE '^(clang-tidy[-0-9]* |[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$|Suppressed [0-9]+ warnings|Use -header-filter)' \
  "$log.plain" || true
checked=$(grep -cE '^clang-tidy[-0-9]* ' "$log.plain" || true)
if [ "$status" -ne 0 ] || [ "$checked" -eq 0 ]; then
  echo "tidy: clang-tidy found something in the Windows build's $checked files (above)" >&2
  exit 1
fi
echo "tidy: the Windows build's $checked files, no findings"
