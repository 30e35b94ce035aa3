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
  $'ostrel-basic: bad option --now 2026-12-17_15:43:07\nusage: ostrel-basic run FILE [--click N] [--key CODE]... [--timer N] [--seed S] [--now "YYYY-MM-DD HH:MM:SS"] [--steps N] [--trace] [--picture OUT.png]\n       ostrel-basic check EXERCISE FILE [--exercises EXERCISE-FILE]\n       ostrel-basic exercises [--exercises EXERCISE-FILE]'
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

# Keys come after the clicks and before the ticks, which stop with the timer.
check keys_then_ticks $'Dim n\nSub Form_Load()\n  Timer1.Interval = 50\nEnd Sub\nSub Command1_Click()\n  Debug.Print "click"\nEnd Sub\nSub Form_KeyDown(KeyCode As Integer, Shift As Integer)\n  Debug.Print "down"; KeyCode\nEnd Sub\nSub Form_KeyPress(KeyAscii As Integer)\n  Debug.Print "press"; KeyAscii\nEnd Sub\nSub Form_KeyUp(KeyCode As Integer, Shift As Integer)\n  Debug.Print "up"; KeyCode\nEnd Sub\nSub Timer1_Timer()\n  n = n + 1\n  Debug.Print "tick"; n\n  If n = 2 Then Timer1.Enabled = False\nEnd Sub\n' \
  "--timer 5 --key 65 --key 37 --click 1" "" 0 $'Debug: click\nDebug: down 65 \nDebug: press 97 \nDebug: up 65 \nDebug: down 37 \nDebug: up 37 \nDebug: tick 1 \nDebug: tick 2 ' ""
check no_ticks_without_an_interval $'Sub Timer1_Timer()\n  Debug.Print "tick"\nEnd Sub\n' "--timer 3" "" 0 "" ""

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

# Exercises: the list, and a program checked against one, a line per case,
# with the exit status saying whether all were right.
printf '%s' $'exercise pass\nlesson: The ELSE statement\ntitle: Pass\ntask: t\nhint: Mind 50.\nsolution:\n    Sub Form_Load()\n       If Val(InputBox("?")) >= 50 Then MsgBox "Pass" Else MsgBox "Fail"\n    End Sub\nwrong 2:    MsgBox "Pass"\ncase 50\n    type 50\n    box Pass\ncase 49\n    type 49\n    box Fail\n' > "$work/exercises.txt"
# check_exercise NAME PROGRAM STATUS STDOUT
check_exercise() {
  printf '%s' "$2" > "$work/answer.bas"
  local actual status
  actual="$("$runner" check pass "$work/answer.bas" --exercises "$work/exercises.txt" 2>&1)"
  status=$?
  if [[ "$status" != "$3" || "$actual" != "$4" ]]; then
    echo "FAIL $1: status $status (want $3)"
    echo "  output: $(printf '%q' "$actual")"
    echo "    want: $(printf '%q' "$4")"
    failures=$((failures + 1))
  fi
}
check_exercise right_program $'Sub Form_Load()\n  If Val(InputBox("?")) < 50 Then MsgBox "Fail" Else MsgBox "Pass"\nEnd Sub\n' 0 \
  $'Case 50: right\nCase 49: right\nAll cases right (2 of 2).'
check_exercise wrong_program $'Sub Form_Load()\n  If Val(InputBox("?")) > 50 Then MsgBox "Pass" Else MsgBox "Fail"\nEnd Sub\n' 1 \
  $'Case 50: wrong\n  For 50 your program showed Fail; the exercise wants Pass.\nCase 49: right\n1 of 2 cases right.'
check_exercise endless_program $'Sub Form_Load()\n  Do\n  Loop\nEnd Sub\n' 1 \
  $'Case 50: wrong\n  For 50 your program was still running after 1500000 steps, at line 3: does a loop never end?\nCase 49: wrong\n0 of 2 cases right.'
check_exercise no_program $'Sub Form_Load()\n  MsgBox "a" "b"\nEnd Sub\n' 2 \
  $'Line 2, column 14: Expected: the end of the statement, but found the text "b"\nThe program does not start, so no case could run.'
actual="$("$runner" exercises --exercises "$work/exercises.txt")"
if [[ "$actual" != $'pass\tThe ELSE statement' ]]; then
  echo "FAIL exercises: $(printf '%q' "$actual")"
  failures=$((failures + 1))
fi
actual="$("$runner" check nothing "$work/answer.bas" --exercises "$work/exercises.txt" 2>&1)"
if [[ $? -ne 64 || "$actual" != *"no exercise is named nothing"* ]]; then
  echo "FAIL unknown_exercise: $(printf '%q' "$actual")"
  failures=$((failures + 1))
fi
# The course's own exercises are listed with their lessons.
if [[ "$("$runner" exercises | grep -c $'\t')" -lt 35 ]]; then
  echo "FAIL course_exercises: fewer than 35"
  failures=$((failures + 1))
fi

if [[ ! -s "$runner" ]]; then
  echo "FAIL: no runner at $runner"
  failures=$((failures + 1))
fi
echo "$failures failure(s)"
exit $((failures > 0))
