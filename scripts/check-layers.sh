#!/usr/bin/env bash
# Fails when a source folder includes a folder above it. Each line of the table names a folder and
# the folders its files may include besides its own; folders not listed may include only themselves.
set -euo pipefail
cd "$(dirname "$0")/../src"

lower="display platform captions smooth"
declare -A allowed=(
  [display]=""
  [platform]="display"
  [captions]="display"
  [smooth]="display"
  [history]="display"
  [panel]="$lower"
  [editor]="$lower panel history"
  [store]="$lower panel history editor"
  [gallery]="$lower panel history editor"
  [export]="$lower panel history editor"
  [menu]="$lower panel history editor"
  [community]="$lower panel history editor"
  [shell]="$lower panel history editor store gallery export menu community"
  [app]="$lower panel history editor store gallery export menu community shell"
)

status=0
for dir in */; do
  folder=${dir%/}
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    if [[ $target != "$folder" && " ${allowed[$folder]:-} " != *" $target "* ]]; then
      echo "$file includes $target/, above $folder/"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include "[a-z]+/' "$folder" || true)
done
exit $status
