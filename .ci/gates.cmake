# SPDX-License-Identifier: MIT
# The gates, an index: each a command run from the top directory (alone from a fresh clone too),
# the promises it holds, and beside it a proof of each: what the gate must print as it fails with
# the fault planted (faults/GATE.PROOF.patch, or a TESTS tree). A longer gate is a script with a
# header, which says how it checks.
gate(format LABELS quick COMMAND bash -c [[clang-format --dry-run --Werror $(git ls-files '*.cpp')]]
    HOLDS misformatted "The sources are formatted as .clang-format says.")
proof(format misformatted EXPECT "planted.cpp:.*code should be clang-formatted")
gate(shellcheck LABELS quick COMMAND bash -c [[shellcheck -x $(shfmt -f $(git ls-files))]]
    HOLDS unquoted "shellcheck finds nothing in any shell script of the tree, whatever its
        shebang.")
proof(shellcheck unquoted EXPECT "In .ci/planted line 2" "SC2086")
gate(presets LABELS quick COMMAND bash .ci/presets
    HOLDS twoSetOne
        "No two presets set one flags variable, so a preset inheriting several gets each's.")
proof(presets twoSetOne EXPECT "CMAKE_CXX_FLAGS is set by hardened and developer")
gate(flags LABELS quick LOCKS build/flags GERMAN COMMAND bash .ci/flags
    HOLDS notOptimised "A plain build is optimised, and release is -O3."
        notStrict "Every preset that builds the tests makes strict warnings errors.")
# Its proofs build one strict test program beside the program, not the suite and the benchmark.
set(strictProgram TESTS "target_link_libraries(planted PRIVATE strictWarnings)")
proof(flags notStrict ${strictProgram} EXPECT "NOT STRICT: dev compiles an old-style cast")
proof(flags notOptimised ${strictProgram} EXPECT "NOT OPTIMISED: the plain build")
gate(versions LABELS quick LOCKS build/release COMMAND bash .ci/versions
    HOLDS stale
        "The changelog, the pages' literal versions and the manual page give the release's.")
proof(versions stale EXPECT "BUILDING.md:[0-9]+: 1.0.9")
gate(tools LABELS root COMMAND bash .ci/tools --check
    HOLDS valgrindUnlisted "Every gate runs where only the install lists' packages can be run.")
proof(tools valgrindUnlisted EXPECT "/usr/bin/valgrind$")
gate(subids LABELS root LOCKS subids GERMAN COMMAND bash .ci/subids
    HOLDS keptOrder "The unshare steps map root's sub-ids, whatever the order of /etc/subuid.")
proof(subids keptOrder EXPECT "another account.*FAILED")
gate(cppcheck LABELS quick stable COMMAND bash .ci/cppcheck HOLDS outOfBounds
    "cppcheck finds nothing in the program, with the release build's standard and sources.")
proof(cppcheck outOfBounds EXPECT "main.cpp:.*arrayIndexOutOfBounds" "^CPPCHECK FAILED: ")
gate(tests LABELS quick stable LOCKS build/dev COMMAND bash .ci/tests
    HOLDS failingTest "The dev workflow runs every registered test and fails when one fails."
        standInPasses "Each black-box case fails its broken stand-in of tests/brokenPrograms."
        caseUnproven "Every black-box case is failed by some stand-in."
        pieceGone "A planted fault whose piece main.cpp no longer has stops configure, naming it.")
proof(tests failingTest EXPECT "^the test step FAILED" "planted \\(Failed\\)")
proof(tests pieceGone EXPECT "^the configure step FAILED" "no longer has this piece")
proof(tests standInPasses EXPECT "the suite did not fail realProgram")
proof(tests caseUnproven EXPECT "no stand-in proves" "^OutputLost.PipeWithoutReaderKillsByDefault$")
gate(nocheck LABELS userns COMMAND bash .ci/nocheck HOLDS optionOnly
    "Under the nocheck profile alone, not the option, debian/rules builds with GoogleTest hidden.")
proof(nocheck optionOnly EXPECT "Could NOT find GTest" "^NOCHECK FAILED: ")
# The sanitizers' proofs plant tests of their own: one fault each, which exits 0 unless caught.
set(planted TESTS "add_test(NAME planted COMMAND planted)")
gate(sanitize LABELS quick COMMAND cmake --workflow --preset sanitize
    HOLDS address "AddressSanitizer finds nothing, and its findings are fatal."
        leak "LeakSanitizer finds nothing, and its findings are fatal."
        undefined "UndefinedBehaviorSanitizer finds nothing, and its findings are fatal.")
proof(sanitize address ${planted} EXPECT "AddressSanitizer: heap-use-after-free"
    SOURCE [[int main() { int *p = new int(1); delete p; volatile int r = *p; return r * 0; }]])
proof(sanitize leak ${planted} EXPECT "LeakSanitizer: detected memory leaks"
    SOURCE [[int *volatile kept; int main() { kept = new int[4]; kept = nullptr; }]])
proof(sanitize undefined ${planted} EXPECT "runtime error: signed integer overflow"
    SOURCE [[int main(int c, char **) { int x = 2147483647; x += c; return x == 0; }]])
gate(coverage LABELS quick COMMAND bash .ci/coverage HOLDS
    failingTest "The coverage workflow fails when a test does."
    noSummary "It prints gcovr's summary of the lines run."
    noPages "It writes gcovr's pages afresh.")
proof(coverage failingTest TESTS "add_test(NAME planted COMMAND false)"
    EXPECT "planted \\(Failed\\)" "^COVERAGE FAILED: the workflow stopped")
proof(coverage noSummary EXPECT "^COVERAGE FAILED: gcovr printed no summary of lines")
proof(coverage noPages EXPECT "^COVERAGE FAILED: no pages in build/coverage/html")
# Its proofs' faults are in a child of the test, which valgrind must follow.
set(child TESTS "add_test(NAME planted COMMAND sh -c ./planted)")
gate(memcheck LABELS quick LOCKS build/dev COMMAND bash .ci/memcheck
    HOLDS leak "valgrind finds no leak, in the tests and in the programs they start."
        invalidRead "valgrind finds no error, in the tests and in the programs they start."
        childUnfollowed "valgrind follows the black-box tests into the program they run.")
proof(memcheck leak ${child} EXPECT "definitely lost: [1-9]"
    SOURCE [[int *volatile kept; int main() { kept = new int[4]; kept = nullptr; }]])
proof(memcheck invalidRead ${child} EXPECT "Invalid read of size 4"
    SOURCE [[int main(int c, char **) { int *p = new int[1]; volatile int r = p[c]; delete[] p;
        return r * 0; }]])
proof(memcheck childUnfollowed
    EXPECT "^no valgrind log is of .*: the black-box tests' runs went unchecked$")
# Its proofs build the program with one test, not the suite and the benchmark.
set(programAlone TESTS "add_test(NAME planted COMMAND true)")
gate(tidy LABELS quick stable COMMAND bash .ci/tidy
    HOLDS clang "clang++ builds every C++ source of the tree with strict warnings as errors."
        finding "clang-tidy finds nothing, and its findings are errors."
        unbuilt "clang-tidy checks every C++ source of the tree, the benchmark included.")
proof(tidy finding ${programAlone} EXPECT "modernize-use-nullptr,-warnings-as-errors")
# clang-tidy defines __clang_analyzer__, so only the compiler stops here: clang++ must compile.
proof(tidy clang ${programAlone} EXPECT "error: planted: compiled by clang[+][+]")
proof(tidy unbuilt ${programAlone} EXPECT "clang-tidy checks none of: bench/multVectorsBench.cpp")
gate(cross LOCKS build/dev TIMEOUT 900 COST 150 MEMORY 4 COMMAND bash .ci/cross
    HOLDS arm64Differs
        "Each architecture builds strictly, passes the suite and gives amd64's products.")
proof(cross arm64Differs ARGS arm64 MEMORY 1 EXPECT "cross: arm64 failed")
gate(install LABELS quick stable LOCKS build/release build/static build/black-box GERMAN
    COMMAND bash .ci/install-and-static HOLDS
    unhardened "The hardened preset's flags are dpkg-buildflags' on every architecture checked."
    unfortified "The release and static builds compile and link with each of those flags."
    unprotected "The release program is a stack-protected PIE, relocations read-only and bound now."
    unreadable "Installed under umask 077, every file and folder is readable by all."
    manMissing "man finds the installed manual page."
    noExitStatus "The page man shows has an EXIT STATUS section."
    manWarning "man renders the page without a warning."
    mandocLint "mandoc's lint, style included, finds nothing in the page."
    exampleOpen "Every example of the page is closed before the next section or paragraph."
    tooWide "No line of the page, rendered at 80 columns, is wider."
    dynamic "The static program needs no dynamic loader and no shared library."
    opensFile "The static program opens no file."
    failingTest "The installed release program and the static one pass the black-box suite.")
proof(install unhardened
    EXPECT "^NOT HARDENED: the hardened preset's CMAKE_CXX_FLAGS are not Debian's")
proof(install unfortified
    EXPECT "^NOT HARDENED: build/release: compiled without -D_FORTIFY_SOURCE=2$"
    "^NOT HARDENED: build/static: compiled without -D_FORTIFY_SOURCE=2$")
proof(install unprotected
    EXPECT "^NOT HARDENED: build/release/vector-product: Stack protected: no$")
proof(install unreadable
    EXPECT "^UNREADABLE: installed under umask 077, not readable by every user")
proof(install manMissing EXPECT "^NO PAGE: man finds no vector-product page in the install")
proof(install noExitStatus EXPECT "^NO EXIT STATUS: man shows the installed page without one")
# One fault that only man's warnings show, and one that only mandoc's lint does.
proof(install manWarning EXPECT "warning: numeric expression expected" "^MAN WARNS: ")
proof(install mandocLint EXPECT "STYLE: whitespace at end of input line" "^MANDOC LINT: ")
proof(install exampleOpen EXPECT "vector-product\\.1:[0-9]+: \\.EX not closed before \\.SH$")
proof(install tooWide EXPECT "^wider than 80 columns: ")
proof(install dynamic
    EXPECT "^NOT SELF-CONTAINED: build/static/vector-product needs a dynamic loader")
proof(install opensFile EXPECT "^OPENS FILES: build/static/vector-product opens the files above")
proof(install failingTest
    EXPECT "^BLACK-BOX FAILED: the suite fails .*/prefix/bin/vector-product$"
    "^BLACK-BOX FAILED: the suite fails .*build/static/vector-product$")
gate(packages LABELS root LOCKS build/black-box TIMEOUT 900 COST 60 MEMORY 2
    COMMAND bash .ci/release-packages HOLDS
    futureChangelog "A changelog entry dated after the build is refused before anything is built."
    failingTest "Both package builds run the suite and pass it."
    buildPathKept "The two builds, under all of reprotest's variations, give the same bytes."
    extraTarball "The builds make the package, its dbgsym and the one tarball, and nothing else."
    unprotected "The .deb's program and the tarball's are hardened."
    installedBroken "The .deb's program and the tarball's pass the black-box suite."
    glibcRowStale "BUILDING.md's glibc row for this release holds, run in each release it names.")
proof(packages futureChangelog EXPECT "^FUTURE CHANGELOG: its entry is dated .*, after this build")
proof(packages failingTest
    EXPECT "^NOT TESTED: the package builds did not both run and pass the suite")
proof(packages buildPathKept EXPECT "^NOT REPRODUCIBLE: the two builds differ")
proof(packages extraTarball ARGS --once EXPECT "^NOT THE EXPECTED FILES: the first build made")
proof(packages unprotected ARGS --once
    EXPECT "^NOT HARDENED: .*/deb/usr/bin/vector-product: Stack protected: no$"
    "^NOT HARDENED: .*-Linux/bin/vector-product: Stack protected: no$")
proof(packages installedBroken ARGS --once
    EXPECT "^BLACK-BOX FAILED: the suite fails .*/deb/usr/bin/vector-product$"
    "^BLACK-BOX FAILED: the suite fails .*-Linux/bin/vector-product$")
proof(packages glibcRowStale ARGS --once
    EXPECT "^BUILDING.md: for Debian [0-9]+ it names .*, but the highest asked for are ")
gate(chroots LABELS root userns archive TIMEOUT 1500 COST 400 MEMORY 3 COMMAND bash .ci/chroots
    HOLDS lintianPedantic "Any lintian tag, pedantic too, fails at salsa-ci.yml's fail level."
        piupartsLeftover "piuparts installs and purges the package, and what it finds fails."
        autopkgtestBuilt "The autopkgtest runs every case in a fresh testbed, failing a broken one."
        blhcFormat "blhc finds every hardening flag in the unstable, i386 and arm64 builds' logs."
        cleanLeftover "In the stable release, debian/rules clean leaves the built tree the source."
        wrapUnsorted "There, wrap-and-sort with salsa-ci.yml's options changes nothing."
        stableGates "There, made from the install lists, the gates of label stable pass."
        binNMUVersion "An i386 binNMU builds and passes the suite."
        crossRunsBuilt "The arm64 cross build runs nothing that it builds."
        nocheckBuildsTests "With salsa-ci.yml's profiles, it needs no test package.")
proof(chroots lintianPedantic ARGS --only lintian unstable MEMORY 1
    EXPECT "^unstable: FAILED: lintian: P: vector-product source: trailing-whitespace")
proof(chroots piupartsLeftover ARGS --only piuparts unstable MEMORY 1
    EXPECT "^unstable: FAILED: piuparts: .*left files")
proof(chroots autopkgtestBuilt ARGS --only autopkgtest unstable MEMORY 1
    EXPECT "^unstable: FAILED: the autopkgtest passed a program that prints a wrong line")
proof(chroots blhcFormat ARGS --only blhc unstable MEMORY 1
    EXPECT "^unstable: FAILED: blhc: .*missing \\(-Wformat -Werror=format-security\\)")
proof(chroots cleanLeftover ARGS stable MEMORY 1
    EXPECT "^[a-z]+: FAILED: debian/rules clean leaves the built tree .*: .*built-on-this-machine")
proof(chroots wrapUnsorted ARGS stable MEMORY 1
    EXPECT "^[a-z]+: FAILED: wrap-and-sort .* would change: .*debian/control")
proof(chroots stableGates ARGS --stable-gate bench-picture stable MEMORY 1
    EXPECT "^[a-z]+: FAILED: the gates of label stable: bench-picture$")
proof(chroots binNMUVersion ARGS i386 MEMORY 1
    EXPECT "^i386: FAILED: the i386 binNMU failed, at build: CMake Error at cmake/checkRelease")
proof(chroots crossRunsBuilt ARGS arm64 MEMORY 1
    EXPECT "^arm64: FAILED: the arm64 cross build, profiles [a-z,]+, failed")
proof(chroots nocheckBuildsTests ARGS arm64 MEMORY 1
    EXPECT "^arm64: FAILED: the arm64 cross build, .*, at build: CMake Error at tests/")
gate(pages LABELS quick COST 150 COMMAND bash .ci/pages
    HOLDS readmeOutput "README.md's blocks that need no root run here and print what it shows."
    buildingOutput "So do BUILDING.md's."
    hackingOutput "So do HACKING.md's.")
set(printedElse "step [0-9]+\\.expect: the block before it printed something else$")
proof(pages readmeOutput ARGS README.md EXPECT "^FAILED: README\\.md, ${printedElse}")
proof(pages buildingOutput ARGS BUILDING.md EXPECT "^FAILED: BUILDING\\.md, ${printedElse}")
proof(pages hackingOutput ARGS HACKING.md EXPECT "^FAILED: HACKING\\.md, ${printedElse}")
gate(docs LABELS userns archive TIMEOUT 900 COST 120 MEMORY 2 COMMAND bash .ci/docs-run
    HOLDS readmeOutput
        "Every README.md block runs in a clean root of each docs release, printing all it shows."
    buildingOutput "So does every BUILDING.md block, root's too."
    glibcRow "BUILDING.md's glibc row for each docs release holds for the program built there.")
proof(docs readmeOutput ARGS trixie EXPECT "^FAILED: README\\.md, ${printedElse}")
proof(docs buildingOutput ARGS trixie EXPECT "^FAILED: BUILDING\\.md, ${printedElse}")
proof(docs glibcRow ARGS trixie EXPECT "^trixie: FAILED: BUILDING\\.md's glibc row for Debian 13$")
gate(docs-host LABELS root TIMEOUT 900 COST 150 COMMAND bash .ci/pages --root-blocks HACKING.md
    HOLDS rootBlockFails "HACKING.md's root blocks run here, as root, as written.")
proof(docs-host rootBlockFails EXPECT "^FAILED: HACKING\\.md, step [0-9]+\\.root: the block failed")
gate(bench LABELS quick stable LOCKS build/bench COMMAND bench/brief
    HOLDS noTime "Every registered benchmark reports a time."
        sizeMissing "The committed JSON holds each registered way and size, and no other.")
proof(bench noTime EXPECT "^bench: FAILED: a registered benchmark reported no time$")
proof(bench sizeMissing EXPECT "^bench: FAILED: bench/multVectorsBench.json does not hold every")
gate(bench-picture LABELS quick stable GERMAN COMMAND bash .ci/bench-picture
    HOLDS stale "The committed picture is drawn from the committed results."
        pointDropped "bench/plot draws a point at every size of each way, its check counting them.")
proof(bench-picture stale
    EXPECT "^bench-picture: FAILED: bench/multVectorsBench.svg is not drawn from")
proof(bench-picture pointDropped
    EXPECT "^bench-picture: FAILED: bench/plot draws bench/multVectorsBench.json without a point")
gate(bench-claims LABELS quick GERMAN COMMAND bench/claims
    HOLDS claimFails "Each bold claim of bench/README.md holds in the committed results."
        wayChanged "Each claim is read whole: the way it is about, its comparison and its sizes."
        wrongMachine "bench/README.md names the run's machine: its day, cores, clock and caches.")
proof(bench-claims claimFails
    EXPECT "^FAILS: Copied in, as `main` calls it, costs more than the floor at every size: not at")
proof(bench-claims wayChanged
    EXPECT "^FAILS: The floor costs more than the floor at every size: not at transformFloor/4 ")
proof(bench-claims wrongMachine
    EXPECT "^FAILS: bench/README.md says .* 115 cores .*, where bench/multVectorsBench.json")
gate(whole-runs LABELS quick LOCKS build/release build/static build/bench
    COMMAND bash .ci/whole-runs
    HOLDS programLeftOut "bench/wholeRun times the three programs."
        runsDefaultKept "A run count given to bench/wholeRun replaces its default."
        warmupDefaultKept "A warm-up count given to bench/wholeRun replaces its default.")
proof(whole-runs programLeftOut
    EXPECT "^whole-runs: FAILED: bench/wholeRun timed 2 programs, not the three$")
proof(whole-runs runsDefaultKept
    EXPECT "^whole-runs: FAILED: bench/wholeRun --runs 3 --warmup 1: .*'--runs")
proof(whole-runs warmupDefaultKept
    EXPECT "^whole-runs: FAILED: bench/wholeRun --runs 3 --warmup 1: .*'--warmup")
gate(prover LABELS quick COMMAND bash .ci/prover
    HOLDS passingGate "A proof fails where its gate passes."
        nothingPlanted "A proof fails where its fault changes nothing."
        staleFault "A proof fails where its patch does not apply."
        expectUnread "A proof fails where its gate fails without printing what it expects.")
proof(prover passingGate EXPECT "^PROVER BROKEN: a proof passed where the gate passed")
proof(prover nothingPlanted EXPECT "^PROVER BROKEN: a proof passed where planting")
proof(prover staleFault EXPECT "^PROVER BROKEN: a proof failed, but did not say .*does not apply")
proof(prover expectUnread
    EXPECT "^PROVER BROKEN: a proof passed where the gate failed, but printed")
gate(runner LABELS quick COMMAND bash .ci/run -R "^(presets|budget)$"
    HOLDS failingGate "bash .ci/run fails, saying so, when a gate fails."
        unrunGate "bash .ci/run fails, naming it, when a gate it chose did not run and pass.")
proof(runner failingGate FAULT presets.twoSetOne EXPECT "^CI FAILED: a gate or proof failed")
proof(runner unrunGate EXPECT "^CI FAILED: chosen, but did not run and pass: presets$")
gate(budget COMMAND bash .ci/budget
    HOLDS overrun "A run of every gate, installs included, takes at most the budget of .ci/budget.")
proof(budget overrun EXPECT "^over the budget$")
