# Splits a Markdown page into the steps .ci/pages follows, in order, one file each, DIR/NNN.KIND:
#   awk -v dir=DIR -f .ci/pages.awk PAGE
# KIND, from the block or table and what stands before it:
#   save.NAME   any block after prose saying "Save this as `NAME`"
#   user, root  a ```sh block; root when its first line is "# as root"
#   afterroot   a ```sh block after "<!-- check after root: WHY -->", which reads what a root
#               block did; its first line is "# WHY"
#   skip        a ```sh block after "<!-- check skips: WHY -->"; its first line is "# WHY"
#   expect      a ```text block
#   quote       a ```cpp block
#   versions    the first table naming GLIBC_ and GLIBCXX_ (empty)
#   layout      the first column of a "| where | what |" table, an entry of the tree a line
# Any other block, and a marker before no ```sh block, fails the split.

function step(kind) { file = sprintf("%s/%03d.%s", dir, ++n, kind); return file }
function write(kind, text) { printf "%s", text > step(kind); close(file) }
function fail(what) { printf "%s:%d: %s\n", FILENAME, FNR, what; bad = 1 }

!inBlock && /^```/ { inBlock = 1; lang = substr($0, 4); body = ""; next }
inBlock && $0 != "```" { body = body $0 "\n"; next }
inBlock {
    inBlock = 0
    if (match(prose, /[Ss]ave this as `[^`]+`/)) {
        name = substr(prose, RSTART, RLENGTH)
        sub(/^[^`]*`/, "", name)
        sub(/`$/, "", name)
        write("save." name, body)
    } else if (mark != "" && lang != "sh") fail("a marker before a ```" lang " block")
    else if (mark != "") write(mark, "# " why "\n" body)
    else if (lang == "sh") write(body ~ /^# as root\n/ ? "root" : "user", body)
    else if (lang == "text") write("expect", body)
    else if (lang == "cpp") write("quote", body)
    else fail("a ```" lang " block, which is neither run nor checked")
    prose = mark = ""
    next
}
/^<!-- check (skips|after root): .+ -->$/ {
    mark = $3 == "skips:" ? "skip" : "afterroot"
    why = $0
    sub(/^<!-- check [a-z ]+: /, "", why)
    sub(/ -->$/, "", why)
    next
}
/^\|.*GLIBC_.*GLIBCXX_/ && !versions { versions = 1; write("versions", "") }
/^\| where \| what \|$/ { layout = step("layout"); next }
# A row's first cell: names in backquotes, comma-separated, a folder's ending in /.
layout && /^\| `/ {
    split($0, cells, "|")
    count = split(cells[2], names, ",")
    for (i = 1; i <= count; i++) {
        gsub(/[` ]/, "", names[i])
        sub(/\/$/, "", names[i])
        print names[i] > layout
    }
    next
}
layout && !/^\|/ { close(layout); layout = "" }
{ prose = prose " " $0 }
END {
    if (inBlock) fail("a block never closed")
    if (mark != "") fail("a marker before no block")
    exit bad
}
