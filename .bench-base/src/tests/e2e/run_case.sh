#!/usr/bin/env bash
# run_case.sh ORBEPH ORBTAB CASE (the paths of the two programs and of the case folder).
# Runs one golden transcript: the program named in CASE/program, started in an empty
# temporary folder with CASE/input as its standard input (no terminal), and compares its
# screen with CASE/screen, its exit status with CASE/status and, when CASE/rez exists, the
# results file with it byte for byte (CASE/no-rez: no results file may be left).
# CASE/setup, when present, is run in the folder first (to plant an unwritable results file).
# With UPDATE=1 the expected files are written from the run instead.
set -u
orbeph=$(realpath "$1") orbtab=$(realpath "$2") case=$(cd "$3" && pwd)
case $(cat "$case/program") in
  orbeph) program=$orbeph ;;
  orbtab) program=$orbtab ;;
  *) echo "$case/program names no program"; exit 1 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
[ -f "$case/setup" ] && bash "$case/setup"
timeout 20 "$program" <"$case/input" >screen.out 2>stderr.out
status=$?
if [ "${UPDATE:-0}" = 1 ]; then
  cp screen.out "$case/screen"; echo "$status" >"$case/status"
  [ -f "$case/rez" ] && cp orbtab1.rez "$case/rez"
  exit 0
fi
ok=1
expected_status=$(cat "$case/status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"; ok=0
fi
if ! cmp -s screen.out "$case/screen"; then
  echo "screen differs:"; diff <(od -c "$case/screen") <(od -c screen.out) | head -40; ok=0
fi
if [ -s stderr.out ]; then
  echo "unexpected standard error:"; head -20 stderr.out; ok=0
fi
if [ -f "$case/rez" ] && ! cmp -s orbtab1.rez "$case/rez"; then
  echo "orbtab1.rez differs:"; diff "$case/rez" orbtab1.rez | head -40; ok=0
fi
if [ -f "$case/no-rez" ] && [ -e orbtab1.rez ]; then
  echo "orbtab1.rez was created"; ok=0
fi
[ $ok = 1 ]
