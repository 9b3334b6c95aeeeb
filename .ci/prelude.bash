# SPDX-License-Identifier: MIT
# Sourced by the gate scripts: strict mode, the top directory ($top; scripts start there, and
# $caller is the folder they were called from), $work, a scratch folder removed on exit, and the
# readers of the files that several scripts share.
set -euo pipefail
# shellcheck disable=SC2034 # for the scripts that source this
caller=$PWD
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The codenames of .ci/releases with role $1, oldest first, each with its number: "trixie 13".
releases() { awk -v role="$1" '!/^#/ { for (i = 3; i <= NF; i++) if ($i == role) print $1, $2 }' .ci/releases; }
# Whether release $1 (a codename) has role $2.
releaseIs() { releases "$2" | grep -q "^$1 "; }
# debian/control's Build-Depends, a package a line, without versions, architectures or profiles.
buildDepends() { sed -n '/^Build-Depends:/,/^[^ ]/{/^ /s/^ *\([^ :,]*\).*/\1/p}' debian/control; }
# The folder of the gates' caches, kept from run to run: roots, archives.
# shellcheck disable=SC2034 # for the scripts that source this
caches=${XDG_CACHE_HOME:-$HOME/.cache}/vector-product
# Copies the working tree into folder $1: its files, tracked or not, with the ignored and the
# deleted left out, or a source package without git whole but build/. tar's status 1 says only
# that a file changed as it read.
copyTree() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard --deduplicate |
            { tar -c --null -T - --ignore-failed-read 2>/dev/null || (($? == 1)); } | tar -x -C "$1"
    else
        tar -c --exclude=./build . | tar -x -C "$1"
    fi
}
# Commits all in the repository of folder $1 with message $2 (and git commit's options $3…).
commitAll() {
    git -C "$1" add -A
    git -C "$1" -c user.name=ci -c user.email=ci@localhost -c commit.gpgsign=false commit -q -m "$2" "${@:3}"
}
# The seconds a whole run may take, which also bound the wait for another run's lock.
budgetSeconds() { sed -n 's/^seconds=//p' .ci/budget; }
# Holds cache folder $1's lock (made if missing) until the script ends, waiting for another run's.
lockCache() {
    mkdir -p "$1" && exec 9>"$1/lock"
    flock --timeout "$(budgetSeconds)" 9 || { echo "another run held $1/lock for $(budgetSeconds) s"; exit 1; }
}
# Says that step $1 failed, with the first error in log $2 and the indented lines under it (else
# the log's end), and stops: a configure or build that failed is no verdict on what it builds.
stepFailed() {
    echo "the $1 step FAILED; its first error:"
    sed -n -E '/^CMake Error|error:|undefined reference|^The following tests FAILED/{:a;p;n;/^([[:space:]]|$)/ba;q}' "$2" |
        grep . || tail -n 5 "$2"
    exit 1
}
