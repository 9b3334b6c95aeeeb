# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the gate scripts that run a built or packaged program.

# Checks every byte that the program at $1 writes and its exit status 0,
# through files in the caller's temporary folder $work.
runs_right() {
    echo "running $1"
    "$1" >"$work/out" 2>"$work/err"
    cmp "$work/out" <(printf '4, 4, 4, 4, \n')
    cmp "$work/err" /dev/null
}
