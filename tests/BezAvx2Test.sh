#!/usr/bin/env bash
# The solve on a processor without AVX or AVX2, emulated by qemu's user mode: the program takes
# SSE2 at run time, runs no instruction of AVX2, and gives the same table and races as the
# portable code. Skipped (77) off x86-64 or without qemu-x86_64.
#   BezAvx2Test.sh TEST-MISTRTEST
set -euo pipefail
test_mistr=$1
if [ "$(uname -m)" != x86_64 ] || ! command -v qemu-x86_64 >/dev/null; then
  echo "BezAvx2Test: needs qemu-x86_64 on x86-64: skipped"
  exit 77
fi
# Nehalem: SSE4.2, but neither AVX nor AVX2.
TARVINO_TEST_BEZ_AVX2=1 qemu-x86_64 -cpu Nehalem "$test_mistr" \
  --gtest_filter='MistrTest.TheInstructionSetsAreThoseOfTheProcessor:MistrTest.EveryInstructionSetGivesTheSameTableAndRacesToTheLastBit:MistrTest.TheSolveIsThePlainValueIterationOfTheWholeGame'
