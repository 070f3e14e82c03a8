#!/usr/bin/env bash
# Lays out every C++ file of ours with .clang-format. `format.sh --check` changes nothing and fails
# naming the files that differ; the test command runs it first, as its quick stage.
# The layout is that of Debian's clang-format 14: other versions break lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$tool" ] || { echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
"$tool" --version | grep -q 'version 14\.' ||
  echo "format: $("$tool" --version) is not version 14; its layout may differ from the committed one" >&2
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  # One run over all files; it names each misplaced line, we keep the files.
  mapfile -t bad < <("$tool" --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'format: %s is not laid out as .clang-format says\n' "${bad[@]}" >&2
    echo "format: run scripts/format.sh to lay them out" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files laid out as .clang-format says"
else
  "$tool" -i "${files[@]}"
fi
