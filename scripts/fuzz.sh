#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz) and runs each
# of them, starting from its seed corpus. Every tests/*/STEM_fuzz.cpp is a
# target; its seeds are in tests/*/STEM_corpus.
#   scripts/fuzz.sh [--runs N] [SECONDS] [TARGET...]
# By default each target runs for SECONDS (60); --runs stops each after N
# executions instead. New finds go to build/fuzz/TARGET_corpus (the
# checked-in seeds are only read), a crash to build/fuzz/crash-*.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
limit=(-max_total_time=60)
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="$2")
  shift 2
fi
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  limit=(-max_total_time="$1")
  shift
fi
wanted=("$@")

CC=clang CXX=clang++ cmake -S "$here" -B "$here/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
for source in "$here"/tests/*/*_fuzz.cpp; do
  target="$(basename "$source" .cpp)"
  if [ "${#wanted[@]}" -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $target " ]]; then continue; fi
  folder="$(basename "$(dirname "$source")")"
  cmake --build "$here/build/fuzz" --target "$target"
  corpus="$here/build/fuzz/${target}_corpus"
  mkdir -p "$corpus"
  echo "== $target"
  (cd "$here/build/fuzz" &&
    "./tests/$folder/$target" "${limit[@]}" -max_len=4096 -print_final_stats=1 "$corpus" \
      "$here/tests/$folder/${target%_fuzz}_corpus")
done
