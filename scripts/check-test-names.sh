#!/usr/bin/env bash
# Fails when a test's CTest name holds a byte dump of its parameter ("48-byte object <9C-D4 ...>"):
# such a parameter needs a PrintTo that prints its case's name. Run in a build folder.
set -euo pipefail
dumps=$(ctest -N | grep -E '[0-9]+-byte object <' || true)
if [[ -n $dumps ]]; then
  echo "tests named by a byte dump of their parameter:"
  echo "$dumps"
  exit 1
fi
