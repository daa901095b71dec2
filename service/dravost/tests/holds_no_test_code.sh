#!/usr/bin/env bash
# Usage: holds_no_test_code.sh INSTALLED_PROGRAM TEST_BUILD
# The program that users install holds none of the test code's marks in its symbols (nm) or texts
# (strings); the test build holds the test hook's, so a mark that the check could not see fails too.
set -uo pipefail
installed=${1:?usage: holds_no_test_code.sh INSTALLED_PROGRAM TEST_BUILD}
test_build=${2:?usage: holds_no_test_code.sh INSTALLED_PROGRAM TEST_BUILD}

# What the test hook and the scripted message boxes leave in a program.
marks=(QUORVANT_DRAVOST_TEST_FIFO TestHook ScriptedMessageBox "test hook")
hook_marks=(QUORVANT_DRAVOST_TEST_FIFO TestHook)

contents() {
  nm -C "$1" || return 1
  strings -a "$1"
}

failures=0
installed_contents=$(contents "$installed") || { echo "cannot read the symbols of $installed"; exit 1; }
test_contents=$(contents "$test_build") || { echo "cannot read the symbols of $test_build"; exit 1; }
for mark in "${marks[@]}"; do
  if grep -qF -- "$mark" <<<"$installed_contents"; then
    echo "$installed holds test code: \"$mark\""
    failures=$((failures + 1))
  fi
done
for mark in "${hook_marks[@]}"; do
  if ! grep -qF -- "$mark" <<<"$test_contents"; then
    echo "$test_build does not show \"$mark\", so the check cannot see it"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "$installed holds no test code"
