#!/usr/bin/env bash
# Fails when a file of src/ or tests/ includes a folder that the layer table (src/layers.txt) does
# not put below its own, in any spelling: "shell/X.h", <shell/X.h>, "../shell/X.h", "# include".
# A file of src/<folder> is checked against that folder's line; a test against the line of the
# folder it tests (tests/<folder>), or, where it starts the whole editor (it reaches
# tests/shell/EditorFixture.h through its includes), against the shell's (the app's tests keep the
# app's); the tests' harness
# (tests/support) against the shell's too; a program of its own (a main, as the kill test's child)
# against the app's. Also fails on a folder of src/ that has no line.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A below=()
while IFS= read -r row; do
  if [[ $row =~ ^([a-z]+):(.*)$ ]]; then
    below[${BASH_REMATCH[1]}]=" ${BASH_REMATCH[2]} "
  fi
done <src/layers.txt

status=0
for dir in src/*/; do
  folder=${dir#src/}
  folder=${folder%/}
  if [[ ! -v below[$folder] ]]; then
    echo "src/$folder has no line in src/layers.txt"
    status=1
  fi
done

# The path with "." and ".." steps resolved, in REPLY.
normalize() {
  local step IFS=/
  local -a steps out=()
  read -ra steps <<<"$1"
  for step in "${steps[@]}"; do
    case $step in
    '' | .) ;;
    ..) if ((${#out[@]})); then out=("${out[@]:0:${#out[@]}-1}"); fi ;;
    *) out+=("$step") ;;
    esac
  done
  REPLY="${out[*]}"
}

# The file an include names, from the including file, in REPLY: beside the including file when it is
# there or the include steps up, else under the include roots src/ and tests/.
resolve() {
  local beside=${1%/*}/$2
  if [[ $2 == ../* || $2 == ./* || $2 == */../* || -e $beside ]]; then
    normalize "$beside"
  elif [[ -e tests/$2 ]]; then
    REPLY=tests/$2
  else
    REPLY=src/$2
  fi
}

# Every include of src/ and tests/, resolved.
declare -A includes=() # file -> the files it includes, space-separated
files=()
while IFS= read -r line; do
  file=${line%%:*}
  [[ $line =~ ^[^:]*:[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
  resolve "$file" "${BASH_REMATCH[1]}"
  [[ -v includes[$file] ]] || files+=("$file")
  includes[$file]+=" $REPLY"
done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' src tests || true)

# The programs of their own among the tests.
declare -A program=()
while IFS= read -r file; do
  program[$file]=1
done < <(grep -rlE '^int main\(' --include='*.cpp' tests || true)

# The tests that start the whole editor: those that reach its fixture through their includes.
declare -A editorTest=([tests/shell/EditorFixture.h]=1)
grown=1
while ((grown)); do
  grown=0
  for file in "${files[@]}"; do
    [[ $file == tests/* && ! -v editorTest[$file] ]] || continue
    for target in ${includes[$file]}; do
      if [[ -v editorTest[$target] ]]; then
        editorTest[$file]=1
        grown=1
        break
      fi
    done
  done
done

for file in "${files[@]}"; do
  rest=${file#*/}
  folder=${rest%%/*}
  if [[ $file == tests/* ]]; then
    if [[ -v program[$file] ]]; then
      folder=app
    elif [[ $folder != app && ($folder == support || -v editorTest[$file]) ]]; then
      folder=shell
    fi
  fi
  for target in ${includes[$file]}; do
    [[ $target == src/* || $target == tests/* ]] || continue
    rest=${target#*/}
    named=${rest%%/*}
    [[ -v below[$named] && $named != "$folder" ]] || continue
    if [[ ${below[$folder]:-} != *" $named "* ]]; then
      echo "$file includes $named/ (${target}), which is not below $folder/"
      status=1
    fi
  done
done
exit $status
