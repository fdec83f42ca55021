#!/usr/bin/env bash
# Every configure the Makefile runs passes TARVINO_WERROR: ON after WERROR=ON, OFF without it, so
# that a plain `make test` after `make test WERROR=ON` builds without warnings as errors again
# instead of keeping them from the cache. Read from `make -n`, which runs nothing.
#   MakefileTest.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fail=0
for werror in ON OFF; do
  args=()
  [ "$werror" = ON ] && args=(WERROR=ON)
  # Run from a make of its own (make test), the variables of the outer one must not leak in.
  commands=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u WERROR \
    make -s -n -C "$source_dir" test build package test-windows windows-zip windows-installer web test-web lint "${args[@]}")
  configures=$(grep -E -e '(^|[ ;])cmake --preset ' -e '^scripts/(test-windows|web|test-web)' <<<"$commands" || true)
  if [ "$(wc -l <<<"$configures")" -lt 11 ]; then
    echo "expected the configures of eleven targets, found:"$'\n'"$configures"
    fail=1
  fi
  while IFS= read -r line; do
    if [[ "$line" != *"-DTARVINO_WERROR=$werror"* ]]; then
      echo "with WERROR ${args[*]:-unset}: no -DTARVINO_WERROR=$werror in: $line"
      fail=1
    fi
  done <<<"$configures"
done
exit "$fail"
