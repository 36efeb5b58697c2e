#!/bin/sh
# Runs one fuzz target as the tests do: replays its seed corpus and its kept
# failing inputs, then fuzzes for the given seconds.
#   lancer.sh <fuzz target> <name> <seconds> <work folder> [seed]
# The tests give a fixed seed, so that a run finds what the change brought
# and the same run finds it again; without one each run draws its own.
# Fuzzing one target longer (an hour), from the top of the repository:
#   tests/fuzz/lancer.sh build-san/fuzz/fuzz_<name> <name> 3600 build-san/fuzz
# An input that fails is kept under regressions/<name>, so every later run
# replays it.
set -eu
cible=$1
nom=$2
secondes=$3
travail=$4
graine=${5:-0}
ici=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$travail/travail/$nom" "$travail/artefacts"
dossiers="$travail/travail/$nom $ici/corpus/$nom"
if [ -d "$ici/regressions/$nom" ]; then
  dossiers="$dossiers $ici/regressions/$nom"
fi
# No reader may take a second of processor time over any input up to 1 MB:
# each target checks its own (tests/fuzz/commun.cpp), so that a loaded
# machine, slower by the clock, fails no sound change. -timeout, by the
# clock, only ends a reader that never returns.
# shellcheck disable=SC2086
exec "$cible" -seed="$graine" -max_total_time="$secondes" -timeout=30 -max_len=1048576 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$travail/artefacts/$nom-" $dossiers
