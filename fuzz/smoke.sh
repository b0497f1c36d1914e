#!/usr/bin/env bash
# Runs every fuzz target of a build over its seed corpus once: fuzz/corpus/<name> for the target
# <Name>Fuzzer (StorageTreeFuzzer reads fuzz/corpus/storage_tree). Extra arguments go to each target,
# e.g. -max_total_time=60 to fuzz for a minute each instead of only running the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: fuzz/smoke.sh BUILD_DIR [libFuzzer options]}"
shift
status=0
for target in "$build"/fuzz/*Fuzzer; do
  name=$(basename "$target" Fuzzer | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr '[:upper:]' '[:lower:]')
  corpus="fuzz/corpus/$name"
  [ -d "$corpus" ] || { echo "no seed corpus for $(basename "$target")"; status=1; continue; }
  runs=(-runs=0)
  [ $# -gt 0 ] && runs=()
  echo "== $(basename "$target") on $corpus"
  QT_QPA_PLATFORM=offscreen "$target" "${runs[@]}" "$@" "$corpus" >/tmp/velmora-fuzz-$name.log 2>&1 ||
    { tail -30 /tmp/velmora-fuzz-$name.log; status=1; }
done
exit $status
