# SPDX-License-Identifier: MIT
# Every .EX of a manual page closed by .EE before the next section or paragraph, or the page's
# end: an example left open leaves the text after it unfilled. groff 1.22 (Debian 12's) misses
# it, and mandoc and groff 1.23 see it only before another .EX.
#   awk -f .ci/man-examples.awk PAGE
/^\.(EX|SH|SS|PP|P|LP|TP|IP|HP)( |$)/ && open {
    print FILENAME ":" open ": .EX not closed before " $1
    bad = 1
    open = 0
}
/^\.EX/ { open = FNR }
/^\.EE/ { open = 0 }
END {
    if (open) { print FILENAME ":" open ": .EX never closed"; bad = 1 }
    exit bad
}
