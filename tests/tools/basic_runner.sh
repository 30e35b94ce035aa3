#!/usr/bin/env bash
# ostrel-basic as authors and scripts use it: each case is a program, the
# runner's arguments and input, and the exact output, errors and exit status.
set -uo pipefail
runner="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME PROGRAM ARGS INPUT STATUS STDOUT STDERR
check() {
  local name="$1" program="$2" args="$3" input="$4" status="$5" out="$6" err="$7"
  printf '%s' "$program" > "$work/program.bas"
  local actual_out actual_err actual_status
  # shellcheck disable=SC2086
  actual_out="$(printf '%s' "$input" | "$runner" run "$work/program.bas" $args 2>"$work/err")"
  actual_status=$?
  actual_err="$(cat "$work/err")"
  if [[ "$actual_status" != "$status" || "$actual_out" != "$out" || "$actual_err" != "$err" ]]; then
    echo "FAIL $name: status $actual_status (want $status)"
    echo "  stdout: $(printf '%q' "$actual_out")"
    echo "    want: $(printf '%q' "$out")"
    echo "  stderr: $(printf '%q' "$actual_err")"
    echo "    want: $(printf '%q' "$err")"
    failures=$((failures + 1))
  fi
}

check boxes_and_caption $'Sub Form_Load()\n  MsgBox "hi" & vbCrLf & "there" & vbLf & "!"\n  Command1.Caption = "done"\nEnd Sub\n' \
  "" "" 0 $'MsgBox: hi\\nthere\\n!\nCommand1: done' ""
check input_from_stdin $'Sub Form_Load()\n  a = InputBox("Name?")\n  MsgBox "Hi " & a\nEnd Sub\n' \
  "" $'Tovak\n' 0 $'InputBox: Name?\nMsgBox: Hi Tovak' ""
check end_of_input_is_cancel $'Sub Form_Load()\n  a = InputBox("Name?")\n  MsgBox "[" & a & "]"\nEnd Sub\n' \
  "" "" 0 $'InputBox: Name?\nMsgBox: []' ""
check clicks $'Sub Command1_Click()\n  n = n + 1\n  Print "click"; n\n  Debug.Print 1.5\nEnd Sub\n' \
  "--click 2" "" 0 $'Form: click 1 \nDebug:  1.5 \nForm: click 1 \nDebug:  1.5 ' ""
check bad_moment_is_a_usage_error $'Sub Form_Load()\n  MsgBox Year(Now) & " " & Hour(Now) & " " & Date & " " & Time\nEnd Sub\n' \
  '--now 2026-12-17_15:43:07' "" 64 "" \
  $'ostrel-basic: bad option --now 2026-12-17_15:43:07\nusage: ostrel-basic run FILE [--click N] [--seed S] [--now "YYYY-MM-DD HH:MM:SS"] [--steps N] [--trace]'
check compile_errors $'Sub Form_Load()\n  If x Then\n  MsgBox "a\nEnd Sub\n' \
  "" "" 2 "" $'Line 3, column 10: Expected: a closing quote (") to end the text that starts here\nLine 4, column 1: Expected: End If to close the If on line 2'
check run_time_error $'Sub Form_Load()\n  MsgBox "a"\n  x = 1 / 0\nEnd Sub\n' \
  "" "" 1 "MsgBox: a" "Line 3: Division by zero (error 11)"
check step_budget $'Sub Form_Load()\n  Do\n    n = n + 1\n  Loop\nEnd Sub\n' \
  "--steps 1000" "" 3 "" "Line 3: stopped after 1000 steps"
check seeded_randomness $'Sub Form_Load()\n  Randomize\n  MsgBox Int(Rnd * 1000) & " " & Int(Rnd * 1000)\nEnd Sub\n' \
  "--seed 7" "" 0 "$("$runner" run /dev/stdin --seed 7 <<<$'Sub Form_Load()\n  Randomize\n  MsgBox Int(Rnd * 1000) & " " & Int(Rnd * 1000)\nEnd Sub\n')" ""
check numbers_in_c_notation $'Sub Form_Load()\n  MsgBox 1 / 4 & " " & 1E+20 * 10 & " " & 0.00001\nEnd Sub\n' \
  "" "" 0 "MsgBox: 0.25 1E+21 1E-05" ""

check trace $'Sub Form_Load()\n  For i = 1 To 2\n    Debug.Print i\n  Next\nEnd Sub\n' \
  "--trace" "" 0 $'Trace: 2\nTrace: 3\nDebug:  1 \nTrace: 4\nTrace: 3\nDebug:  2 \nTrace: 4' ""

# --now takes its moment as one argument.
printf '%s' $'Sub Form_Load()\n  MsgBox Year(Now) & " " & Hour(Now) & " " & Date & " " & Time\nEnd Sub\n' > "$work/clock.bas"
actual="$("$runner" run "$work/clock.bas" --now "2026-12-17 15:43:07")"
if [[ "$actual" != "MsgBox: 2026 15 2026-12-17 15:43:07" ]]; then
  echo "FAIL fixed_clock: $actual"
  failures=$((failures + 1))
fi
# A day its month does not have is no moment.
"$runner" run "$work/clock.bas" --now "2026-02-29 15:43:07" >/dev/null 2>&1
if [[ $? -ne 64 ]]; then
  echo "FAIL no_such_day: 2026-02-29 was taken"
  failures=$((failures + 1))
fi

# A folder is no program: it is refused as a file that cannot be read.
actual="$("$runner" run "$work" 2>&1)"
if [[ $? -ne 64 || "$actual" != "ostrel-basic: cannot read $work" ]]; then
  echo "FAIL folder: $(printf '%q' "$actual")"
  failures=$((failures + 1))
fi

if [[ ! -s "$runner" ]]; then
  echo "FAIL: no runner at $runner"
  failures=$((failures + 1))
fi
echo "$failures failure(s)"
exit $((failures > 0))
