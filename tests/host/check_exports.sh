#!/bin/sh
# Fails unless the defined dynamic symbols of a library are exactly the names given.
# usage: check_exports.sh LIBRARY NAME...
set -eu
library=$1
shift
found=$(nm -D --defined-only "$library" | awk '{print $3}' | sort)
expected=$(printf '%s\n' "$@" | sort)
if [ "$found" != "$expected" ]; then
  echo "exports of $library:"; echo "$found"; echo "expected:"; echo "$expected"
  exit 1
fi
echo "exports: $(echo $found)"
