# SPDX-License-Identifier: MIT
# Sourced by the gate scripts: strict mode, the top directory (the caller's folder is left in
# $OLDPWD), and $work, a scratch folder removed on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
