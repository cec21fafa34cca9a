#!/usr/bin/env bash
# Both programs as a user meets them at the edges: closed standard descriptors, a file size
# limit, an address-space limit, signals at random moments of a table computed on several
# threads and while input is awaited, links and pipes as the output, and answers too large
# for the computation. Every case checks the status, the message, the file left (the
# previous one or the complete new one) and that no temporary file stays behind.
# Arguments: the orbtab and orbeph programs, the folder of the golden transcripts, an element
# file in the MPC's format, and 1 when the programs are built with the sanitizers (which
# cannot run under an address-space limit).
set -u
orbtab=$1 orbeph=$2 cases=$3 elements=$4 sanitized=${5:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c 0  # SIGQUIT would leave a core
failed=0
fail() { echo "FAIL: $*"; failed=1; }

has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2 ($(head -c 300 "$1"))"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$1 holds: $2"; }
no_temporary() {
  local left
  left=$(find . -name '.*.??????')
  [ -z "$left" ] || { fail "temporary file left ($*): $left"; rm -f $left; }
}
status_is() { [ "$1" = "$2" ] || fail "status $1, not $2: $3"; }

cp "$elements" mpcorb.dat
cp mpcorb.dat mpcorb.kept
comet_answers=$cases/orbtab-comet/input
comet_table=$cases/orbtab-comet/rez
# The comet's answers with the repetitions and the step replaced: a table of 32768 lines,
# larger than the results file's buffer many times over.
sed '17s/.*/32767/;18s/.*/0.01/' "$comet_answers" >long.in
previous() { printf 'previous table\r\n' >"$1"; cp "$1" "$1.previous"; }
# The file is the previous one or a complete new one of `lines` lines.
whole() {
  cmp -s "$1" "$1.previous" || [ "$(wc -l <"$1")" = "$2" ] ||
    fail "$1 is neither the previous nor a complete table ($3): $(wc -l <"$1") lines"
}
kept() { cmp -s "$1" "$1.previous" || fail "$1 was touched: $2"; }
table_run() {
  "$orbtab" --elements mpcorb.dat --start 2026-12-23 --count 2000 --format csv "$@"
}
table_lines=$(table_run --output - 2>/dev/null | wc -l)
[ "$table_lines" -gt 10000 ] || fail "the reference table has $table_lines lines"

# Closed standard descriptors: they are opened on /dev/null, so no file of the program takes
# their numbers. Elements of 2020 give a note on standard error, which must not reach the
# csv; with standard output closed, /dev/stdout is not the element file.
table_run --output reference.csv 2>/dev/null
table_run --output closed.csv <&- 2>&-
status_is $? 0 "standard input and error closed"
cmp -s closed.csv reference.csv || fail "with standard error closed the csv differs"
lacks closed.csv "orbtab:"
table_run --output /dev/stdout >&- 2>/dev/null
cmp -s mpcorb.dat mpcorb.kept || fail "--output /dev/stdout with standard output closed wrote the elements"
cp mpcorb.kept mpcorb.dat
"$orbtab" <"$comet_answers" >&- 2>&-
status_is $? 0 "the dialogue with standard output and error closed"
cmp -s orbtab1.rez "$comet_table" || fail "the dialogue's table with standard output closed"
no_temporary "closed descriptors"

# A file size limit: the write fails with its reason, the previous file stays.
previous orbtab1.rez
(ulimit -f 64; "$orbtab" <long.in >screen 2>&1)
status_is $? 101 "the dialogue beyond ulimit -f"
has screen "Runtime error 101 at writing orbtab1.rez."
kept orbtab1.rez "ulimit -f"
previous big.csv
(ulimit -f 64; table_run --output big.csv 2>err)
status=$?
[ "$status" != 0 ] && [ "$status" -lt 128 ] || fail "status $status beyond ulimit -f"
has err "File too large"
kept big.csv "ulimit -f, command line"
no_temporary "ulimit -f"

# An address-space limit: many threads asked for, the table complete.
limits=(200000 100000) tighter=$(seq 20000 -500 3000)
[ "$sanitized" = 1 ] && limits=() tighter=
for limit in "${limits[@]}"; do
  previous many.csv
  (ulimit -v $limit; table_run --threads 14 --output many.csv 2>err)
  status_is $? 0 "--threads 14 under ulimit -v $limit ($(head -c 200 err))"
  cmp -s many.csv reference.csv || fail "--threads 14 under ulimit -v $limit: the table differs"
  previous orbtab1.rez
  (ulimit -v $limit; "$orbtab" <long.in >screen 2>&1)
  status_is $? 0 "the dialogue's long table under ulimit -v $limit"
  whole orbtab1.rez 32768 "ulimit -v $limit"
  cmp -s orbtab1.rez orbtab1.rez.previous && fail "no table under ulimit -v $limit"
done
# Down to where memory runs out: a status of its own and a message, never an abort; the
# previous file kept and nothing left beside it (127: too little even to load the program).
for limit in $tighter; do
  previous tight.csv
  (ulimit -v $limit; table_run --threads 14 --output tight.csv 2>err)
  status=$?
  case $status in
    0) cmp -s tight.csv reference.csv || fail "ulimit -v $limit: status 0, the table differs" ;;
    4) has err "orbtab: out of memory"; kept tight.csv "ulimit -v $limit" ;;
    2|127) kept tight.csv "ulimit -v $limit" ;;
    *) fail "status $status under ulimit -v $limit: $(head -c 200 err)" ;;
  esac
  previous orbtab1.rez
  (ulimit -v $limit; "$orbtab" <long.in >screen 2>&1)
  status=$?
  case $status in
    0) whole orbtab1.rez 32768 "ulimit -v $limit" ;;
    203) has screen "Runtime error 203 at allocating memory."; kept orbtab1.rez "ulimit -v $limit" ;;
    127) ;;
    *) fail "the dialogue's status $status under ulimit -v $limit: $(tail -c 200 screen)" ;;
  esac
  no_temporary "ulimit -v $limit"
done

# Signals at random moments of the long table, computed on every processor: the program
# ends by the signal or completes, the file is the previous one or the whole new one, and
# the temporary file is gone either way.
for signal in INT TERM HUP QUIT; do
  for _ in $(seq 12); do
    previous orbtab1.rez
    delay=0.0$(printf '%02d' $((RANDOM % 30)))
    timeout --preserve-status -s $signal "$delay" "$orbtab" <long.in >/dev/null 2>&1
    status=$?
    [ "$status" = 0 ] || [ "$status" = $((128 + $(kill -l $signal))) ] ||
      fail "SIG$signal after $delay s: status $status"
    whole orbtab1.rez 32768 "SIG$signal after $delay s"
    no_temporary "SIG$signal after $delay s"
  done
done

# Every other signal whose default action ends the process, sent while the command line
# writes its table: it ends by that signal, the previous file kept, its temporary file gone.
# So does the processor-time limit's SIGXCPU.
for signal in USR1 USR2 ALRM VTALRM PROF XCPU TRAP SYS ABRT IO PWR RTMIN RTMAX; do
  previous sig.csv
  timeout --preserve-status -s $signal 0.2 "$orbtab" --elements mpcorb.dat --start 2026-12-23 \
    --count 100000 --format csv --output sig.csv 2>/dev/null
  status_is $? $((128 + $(kill -l $signal))) "SIG$signal during a command-line table"
  kept sig.csv "SIG$signal during a command-line table"
  no_temporary "SIG$signal during a command-line table"
done
previous sig.csv
(ulimit -St 1; "$orbtab" --elements mpcorb.dat --model two-body --start 2026-12-23 --count 1000000 --format csv \
  --output sig.csv 2>/dev/null)
status_is $? $((128 + $(kill -l XCPU))) "ulimit -t 1"
kept sig.csv "ulimit -t 1"
no_temporary "ulimit -t 1"

# A signal while input is awaited ends the program within a fraction of a second: the
# dialogue at a question, the command line reading elements from a pipe that is still open
# (its temporary file made already).
mkfifo slow
# ends_promptly SIGNAL STATUS COMMAND...: COMMAND reads the open pipe and is signalled after
# 0.3 s; it must end by STATUS within a second of that.
ends_promptly() {
  local signal=$1 want=$2; shift 2
  exec 3<>slow
  head -16 "$comet_answers" >&3
  local start end
  start=$(date +%s%N)
  timeout -k 3 --preserve-status -s "$signal" 0.3 "$@" <slow >/dev/null 2>err
  local status=$?
  end=$(date +%s%N)
  exec 3>&-
  status_is $status "$want" "SIG$signal while $* waits"
  [ $(((end - start) / 1000000)) -lt 1300 ] ||
    fail "SIG$signal while $* waits: ended after $(((end - start) / 1000000)) ms"
}
for signal in INT TERM HUP; do
  previous orbtab1.rez
  ends_promptly $signal $((128 + $(kill -l $signal))) "$orbtab"
  kept orbtab1.rez "SIG$signal at a question"
  previous slow.csv
  ends_promptly $signal $((128 + $(kill -l $signal))) "$orbtab" --elements - --output slow.csv
  kept slow.csv "SIG$signal while the elements are read"
  no_temporary "SIG$signal while input is awaited"
done

# One rule for links, the dialogue's and the command line's: the name written to gets the
# complete table, another hard link to the file keeps the previous one.
previous orbtab1.rez
ln orbtab1.rez other.rez
"$orbtab" <"$comet_answers" >/dev/null
cmp -s orbtab1.rez "$comet_table" || fail "the dialogue's table behind a hard link"
cmp -s other.rez orbtab1.rez.previous || fail "the dialogue wrote into the other hard link"
previous linked.csv
ln linked.csv other.csv
table_run --output linked.csv 2>/dev/null
cmp -s linked.csv reference.csv || fail "the command line's table behind a hard link"
cmp -s other.csv linked.csv.previous || fail "the command line wrote into the other hard link"
# What is not a regular file is written in place: /dev/stdout on a pipe.
table_run --output /dev/stdout 2>err | cat >piped.csv
status_is "${PIPESTATUS[0]}" 0 "--output /dev/stdout into a pipe ($(head -c 200 err))"
cmp -s piped.csv reference.csv || fail "--output /dev/stdout into a pipe: the table differs"
no_temporary "links"

# Answers too large for the computation are refused and asked again; no figure is nan or inf.
# Each row: the program, the answers, the refusals expected.
too_large=(
  "$orbeph|\nC\n1986\n2\n9.45895\n75.3142\n1e300\n17.8341\n0.967143\n1e308\n111.3325\n58.4202\n162.2627\n1986\n3\n1e183\n0\n0\n1986\n3\n10\n0\n0\nN\n|3"
  "$orbeph|\nA\n2.77\n0.08\n73\n-1e308\n80\n10.6\n0.214\n2000\n1\n1.5\n1e308\n0\n2026\n12\n23\n0\n0\nN\n|2"
  "$orbtab|\nC\n1986\n2\n9.45895\n75.3142\n17.8341\n0.967143\n111.3325\n58.4202\n162.2627\n1986\n3\n10\n0\n0\n10\n1e300\n1\n|1"
  # Steps whose ends are numbers but whose lines between are not (inf), or are distances of
  # 1e153 AU on lines of 281 characters: the method's figures broken down.
  "$orbtab|\nC\n1986\n2\n9.45895\n75.3142\n17.8341\n0.967143\n111.3325\n58.4202\n162.2627\n1986\n4\n11\n6\n30\n10\n1e84\n1e86\n1e70\n1e20\n1\n|4"
  # A starting day whose Julian day the line cannot write to its 7 decimals.
  "$orbtab|\nC\n1986\n2\n9.45895\n75.3142\n17.8341\n0.967143\n111.3325\n58.4202\n162.2627\n1986\n4\n1e20\n6\n30\n1986\n4\n11\n6\n30\n10\n1\n|1"
)
for row in "${too_large[@]}"; do
  IFS='|' read -r program answers refusals <<<"$row"
  rm -f orbtab1.rez
  # shellcheck disable=SC2059
  printf "$answers" | "$program" >screen 2>&1
  status_is $? 0 "$(basename "$program") with answers too large"
  count=$(grep -o "VALOARE INADMISIBILA : PREA MARE PENTRU CALCUL" screen | wc -l)
  [ "$count" = "$refusals" ] || fail "$(basename "$program"): $count refusals, not $refusals"
  lacks screen "nan"
  lacks screen "inf"
  [ ! -e orbtab1.rez ] || { lacks orbtab1.rez "nan"; lacks orbtab1.rez "inf"; }
  [ ! -e orbtab1.rez ] || [ "$(awk 'length > 56' orbtab1.rez | wc -l)" = 0 ] ||
    fail "$(basename "$program"): lines longer than the table's: $(awk 'length > 56' orbtab1.rez | head -c 300)"
done

exit $failed
