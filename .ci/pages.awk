# Splits a Markdown page into the steps .ci/pages follows, in order, a file each, DIR/NNN.KIND:
#   awk -v dir=DIR -f .ci/pages.awk PAGE
# save.NAME: a block after prose saying "Save this as `NAME`"; root: a ```sh block whose first
# line is "# as root", else user; afterroot or skip: a ```sh block after "<!-- check after root:
# WHY -->" (it reads what a root block did) or "<!-- check skips: WHY -->", with "# WHY" put
# first; expect: ```text; quote: ```cpp; versions: the first table naming GLIBC_ and GLIBCXX_
# (empty); layout: a "| where | what |" table's first column, an entry a line. Any other block,
# or a marker before no ```sh block, fails.
function step(kind) { return sprintf("%s/%03d.%s", dir, ++n, kind) }
function write(kind, text) { file = step(kind); printf "%s", text > file; close(file) }
function fail(what) { printf "%s:%d: %s\n", FILENAME, FNR, what; bad = 1 }
!inBlock && /^```/ { inBlock = 1; lang = substr($0, 4); body = ""; next }
inBlock && $0 != "```" { body = body $0 "\n"; next }
inBlock {
    inBlock = 0
    if (match(prose, /[Ss]ave this as `[^`]+`/)) {
        split(substr(prose, RSTART, RLENGTH), quoted, "`"); write("save." quoted[2], body)
    } else if (mark != "" && lang != "sh") fail("a marker before a ```" lang " block")
    else if (mark != "") write(mark, "# " why "\n" body)
    else if (lang == "sh") write(body ~ /^# as root\n/ ? "root" : "user", body)
    else if (lang == "text" || lang == "cpp") write(lang == "text" ? "expect" : "quote", body)
    else fail("a ```" lang " block, which is neither run nor checked")
    prose = mark = ""
    next
}
/^<!-- check (skips|after root): .+ -->$/ {
    mark = $3 == "skips:" ? "skip" : "afterroot"
    why = $0; sub(/^<!-- check [a-z ]+: /, "", why); sub(/ -->$/, "", why)
    next
}
/^\|.*GLIBC_.*GLIBCXX_/ && !versions++ { write("versions", "") }
/^\| where \| what \|$/ { layout = step("layout"); next }
# A row's first cell: names in backquotes, comma-separated, a folder's ending in /, which goes.
layout && /^\| `/ {
    split($0, cells, "|")
    gsub(/[` ]/, "", cells[2]); gsub(/\/,/, ",", cells[2]); sub(/\/$/, "", cells[2])
    for (i = split(cells[2], names, ","); i > 0; i--) print names[i] > layout
    next
}
layout && !/^\|/ { close(layout); layout = "" }
{ prose = prose " " $0 }
END {
    if (inBlock || mark != "") fail(inBlock ? "a block never closed" : "a marker before no block")
    exit bad
}
