# SPDX-License-Identifier: MIT
# The gates, each a command run from the top directory (alone from a fresh clone too), with
# what fails it, and its proofs: what each plants in a copy of the tree, and what the gate must
# then print as it fails. A gate longer than a line is a script with a header.
gate(format LABELS quick COMMAND bash -euo pipefail -c [[clang-format --dry-run --Werror $(git ls-files '*.cpp')]]
    HOLDS "The sources are formatted as .clang-format says.")
proof(format misformatted PLANT [[printf 'int main() {return  0;}\n' >tests/planted.cpp]]
    EXPECT "planted.cpp:.*code should be clang-formatted")
gate(shellcheck LABELS quick COMMAND bash -euo pipefail -c [[shellcheck -x $(shfmt -f $(git ls-files))]]
    HOLDS "shellcheck finds nothing in any shell script of the tree, whatever its shebang.")
proof(shellcheck unquoted PLANT [[printf '#!/bin/sh\necho $1\n' >.ci/planted]] EXPECT "In .ci/planted line 2" "SC2086")
gate(presets LABELS quick COMMAND bash .ci/presets
    HOLDS "No two presets set one flags variable, so a preset that inherits several gets every flag of each.")
proof(presets twoSetOne EXPECT "CMAKE_CXX_FLAGS is set by hardened and developer"
    PLANT [[jq '(.configurePresets[] | select(.name == "developer")).cacheVariables.CMAKE_CXX_FLAGS = "-g"' CMakePresets.json >p && mv p CMakePresets.json]])
gate(flags LABELS quick LOCKS build/flags GERMAN COMMAND bash .ci/flags
    HOLDS "A plain build is optimised, release is -O3, and every preset that builds the tests makes strict warnings errors.")
# Its proofs build one strict test program beside the program, not the suite and the benchmark.
set(strictProgram TESTS "target_link_libraries(planted PRIVATE strictWarnings)")
proof(flags notStrict ${strictProgram} PLANT [[sed -i 's/ -Werror)/)/' cmake/dev-mode.cmake]] EXPECT "NOT STRICT: dev compiles an old-style cast")
proof(flags notOptimised ${strictProgram} PLANT [[sed -i 's/set(CMAKE_BUILD_TYPE Release CACHE/set(CMAKE_BUILD_TYPE Debug CACHE/' CMakeLists.txt]]
    EXPECT "NOT OPTIMISED: the plain build")
gate(versions LABELS quick LOCKS build/release COMMAND bash .ci/versions
    HOLDS "The changelog's upstream version, the literal versions of the pages and the manual page's version and date are the release's.")
proof(versions stale PLANT [[sed -i '0,/-1\.0\.0-Linux/s//-1.0.9-Linux/' BUILDING.md]] EXPECT "BUILDING.md:[0-9]+: 1.0.9")
gate(tools LABELS root COMMAND bash .ci/tools --check
    HOLDS "Every gate runs where only the install lists' packages can be run: a program or Python module that none brings is hidden, however started.")
proof(tools valgrindUnlisted PLANT [[sed -i '/^valgrind$/d' .ci/packages]] EXPECT "/usr/bin/valgrind$")
gate(subids LABELS root LOCKS subids GERMAN COMMAND bash .ci/subids
    HOLDS "With another account's sub-ids first in /etc/subuid and /etc/subgid, or root's absent, the unshare steps map root's range; the files stay as they were.")
proof(subids keptOrder PLANT [[printf '#!/bin/sh\nexec "$@"\n' >.ci/with-subids]] EXPECT "another account.*FAILED")
gate(cppcheck LABELS quick stable COMMAND bash -euo pipefail -c [[cmake --preset release -B build/cppcheck >/dev/null && cppcheck --project=build/cppcheck/compile_commands.json --enable=all --inconclusive --error-exitcode=1 --suppressions-list=.ci/cppcheck-suppressions --quiet]]
    HOLDS "cppcheck finds nothing in the program, with the release build's standard and sources.")
proof(cppcheck outOfBounds PLANT [[printf 'int planted()\n{\n    int a[2] = {0, 1};\n    return a[2];\n}\n' >>main.cpp]]
    EXPECT "main.cpp:.*arrayIndexOutOfBounds")
gate(tests LABELS quick stable LOCKS build/dev COMMAND bash .ci/tests
    HOLDS "The routine's contract and binary64 products, each planted fault of the routine failing its own row; the program's one line, warning, exit statuses and messages, whatever its arguments, input, environment and locale, each case failing its broken stand-in of tests/brokenPrograms by its own assertion; every registered test runs.")
proof(tests failingTest PLANT [[printf 'add_test(NAME planted COMMAND false)\n' >>tests/CMakeLists.txt]]
    EXPECT "The following tests FAILED" "planted \\(Failed\\)")
proof(tests standInPasses EXPECT "the suite did not fail realProgram"
    PLANT [[printf 'realProgram|vector-product|Surroundings/ProgramRun.PrintsOnlyTheProductsLine/plain|o.out|exec "$real"\n' >>tests/brokenPrograms]])
proof(tests caseUnproven PLANT [[sed -i '/^ignoresSigpipe|/d' tests/brokenPrograms]]
    EXPECT "no stand-in proves" "^OutputLost.PipeWithoutReaderKillsByDefault$")
gate(nocheck LABELS userns COMMAND bash .ci/nocheck
    HOLDS "Under the nocheck profile alone, without the option, debian/rules builds with GoogleTest hidden.")
proof(nocheck optionOnly PLANT [[sed -i 's/ $(DEB_BUILD_PROFILES)//' debian/rules]] EXPECT "Could NOT find GTest")
# The sanitizers' proofs plant tests of their own: one fault each, which exits 0 unless caught.
gate(sanitize LABELS quick COMMAND cmake --workflow --preset sanitize
    HOLDS "AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer find nothing, and each finding is fatal.")
proof(sanitize address TESTS "add_test(NAME planted COMMAND planted)"
    SOURCE [[int main() { int *p = new int(1); delete p; volatile int r = *p; return r * 0; }]] EXPECT "AddressSanitizer: heap-use-after-free")
proof(sanitize leak TESTS "add_test(NAME planted COMMAND planted)"
    SOURCE [[int *volatile kept; int main() { kept = new int[4]; kept = nullptr; }]] EXPECT "LeakSanitizer: detected memory leaks")
proof(sanitize undefined TESTS "add_test(NAME planted COMMAND planted)"
    SOURCE [[int main(int c, char **) { int x = 2147483647; x += c; return x == 0; }]] EXPECT "runtime error: signed integer overflow")
gate(coverage LABELS quick COMMAND bash -euo pipefail -c [[cmake --workflow --preset coverage | tee /dev/stderr | grep -E '^lines: [0-9.]+% ' && test -s build/coverage/html/index.html]]
    HOLDS "The coverage workflow prints gcovr's summary and writes its pages, and fails when a test does.")
proof(coverage failingTest TESTS "add_test(NAME planted COMMAND false)" EXPECT "planted \\(Failed\\)")
# Its proofs' faults are in a child of the test, which valgrind must follow.
gate(memcheck LABELS quick LOCKS build/dev COMMAND bash .ci/memcheck
    HOLDS "valgrind finds no error or leak, in the tests and in the programs they start (a log of the program itself is read).")
proof(memcheck leak TESTS "add_test(NAME planted COMMAND sh -c ./planted)"
    SOURCE [[int *volatile kept; int main() { kept = new int[4]; kept = nullptr; }]] EXPECT "definitely lost: [1-9]")
proof(memcheck invalidRead TESTS "add_test(NAME planted COMMAND sh -c ./planted)"
    SOURCE [[int main(int c, char **) { int *p = new int[1]; volatile int r = p[c]; delete[] p; return r * 0; }]] EXPECT "Invalid read of size 4")
gate(tidy LABELS quick stable COMMAND bash .ci/tidy
    HOLDS "clang++ builds every C++ source of the tree, the benchmark included, with strict warnings as errors, and clang-tidy finds nothing in them.")
# Its proofs build the program with one test, not the suite and the benchmark.
set(programAlone TESTS "add_test(NAME planted COMMAND true)")
proof(tidy finding ${programAlone} PLANT [[printf 'int planted(int *p)\n{\n    return p == 0 ? 1 : 0;\n}\n' >>main.cpp]]
    EXPECT "modernize-use-nullptr,-warnings-as-errors")
# clang-tidy defines __clang_analyzer__, so only the compiler stops here: clang++ must compile.
proof(tidy clang ${programAlone} PLANT [[printf '#if defined(__clang__) && !defined(__clang_analyzer__)\n#error planted: compiled by clang++\n#endif\n' >>main.cpp]]
    EXPECT "error: planted: compiled by clang[+][+]")
proof(tidy unbuilt ${programAlone} EXPECT "clang-tidy checks none of: bench/multVectorsBench.cpp")
gate(cross LOCKS build/dev TIMEOUT 900 COST 150 COMMAND bash .ci/cross
    HOLDS "Every architecture of its list builds strictly, passes the suite and gives amd64's products bit for bit; an x87-style wide double stops configure.")
proof(cross arm64Differs ARGS arm64 EXPECT "cross: arm64 failed"
    PLANT [[sed -i 's/result.push_back(va\[x\] \* vb\[x\]);/result.push_back(va[x] * vb[x] * (__aarch64__ + 0 ? 1.5 : 1));/' main.cpp && sed -i '1a #ifndef __aarch64__\n#define __aarch64__ 0\n#endif' main.cpp]])
gate(install LABELS quick stable LOCKS build/release build/static build/black-box GERMAN COMMAND bash .ci/install-and-static
    HOLDS "The installed release and static builds: hardened as dpkg-buildflags says, readable by all under umask 077, the manual page found and lint-clean, the static one self-contained and opening no file, the suite passing.")
# One fault that only man's warnings show, and one that only mandoc's lint does.
proof(install manWarning PLANT [[sed -i 's/^\.SH DESCRIPTION$/&\n.ne x/' man/vector-product.1.in]]
    EXPECT "warning: numeric expression expected")
proof(install mandocLint PLANT [[sed -i 's/^\.SH DESCRIPTION$/&  /' man/vector-product.1.in]]
    EXPECT "STYLE: whitespace at end of input line")
proof(install unhardened PLANT [[sed -i 's/ -fstack-protector-strong//' CMakePresets.json]]
    EXPECT "NOT HARDENED: the hardened preset's CMAKE_CXX_FLAGS are not Debian's")
proof(install unprotected PLANT [[printf 'target_compile_options(vector-product PRIVATE -fno-stack-protector)\n' >>CMakeLists.txt]]
    EXPECT "NOT HARDENED: .*vector-product: Stack protected: no")
gate(packages LABELS root LOCKS build/black-box TIMEOUT 900 COST 60 COMMAND bash .ci/release-packages
    HOLDS "The .deb and the tarball: reproducible, the expected files, hardened, tested at build and against both programs; BUILDING.md's glibc row for this machine's release, run in each release it names; a future changelog date refused.")
proof(packages failingTest PLANT [[sed -i 's/result.push_back(va\[x\] \* vb\[x\]);/result.push_back(va[x] * vb[x] * 1.5);/' main.cpp]]
    EXPECT "dpkg-buildpackage: error: debian/rules [a-z-]+ subprocess returned exit status")
gate(chroots LABELS root userns archive TIMEOUT 1500 COST 400 COMMAND bash .ci/chroots
    HOLDS "Debian's CI jobs as debian/salsa-ci.yml chooses them, on the stable release and unstable: lintian (any tag fatal), piuparts, blhc, wrap-and-sort, a clean tree after debian/rules clean, the autopkgtest in a fresh testbed failing a broken program, an i386 binNMU, a nocheck arm64 cross build; each step within a time limit.")
proof(chroots lintianWarning ARGS unstable PLANT [[sed -i 's/^Section: utils$/Section: utilz/' debian/control]]
    EXPECT "^[EW]: vector-product.*: unknown-section utilz")
gate(docs LABELS userns archive TIMEOUT 900 COST 200 COMMAND bash .ci/docs-run
    HOLDS "Every block of README.md and BUILDING.md runs, in order, in a clean root of Debian's stable release, and prints all that the pages show; their program texts and statuses are the program's; BUILDING.md's glibc row for that release, run in each release it names and failing in the one before.")
proof(docs wrongOutput PLANT [[sed -i '0,/^4, 4, 4, 4, $/s//4, 4, 4, 5, /' README.md]] EXPECT "FAILED: README.md, step")
gate(docs-host LABELS root TIMEOUT 900 COST 180 COMMAND bash .ci/docs-run --host
    HOLDS "Every block of HACKING.md runs here and prints all it shows, its filters select tests, its layout is the tree's; the manual page's examples and statuses hold.")
proof(docs-host wrongOutput PLANT [[sed -i 's/^\[  PASSED  \] 6 tests\.$/[  PASSED  ] 7 tests./' HACKING.md]] EXPECT "FAILED: HACKING.md, step")
gate(bench LABELS quick stable LOCKS build/bench COMMAND bench/brief
    HOLDS "Every registered benchmark reports a time, compare.py reads the results, and the committed JSON holds every way and size, no other.")
proof(bench sizeMissing EXPECT "^\\+\\+\\+ bench/multVectorsBench.json"
    PLANT [[jq '.benchmarks[0].run_name as $n | .benchmarks |= map(select(.run_name != $n))' bench/multVectorsBench.json >b && mv b bench/multVectorsBench.json]])
gate(bench-picture LABELS quick stable LOCKS bench-picture GERMAN
    COMMAND bash -euo pipefail -c [[mkdir -p build && bench/plot bench/multVectorsBench.json build/bench-picture.svg && bench/plot --check bench/multVectorsBench.json build/bench-picture.svg && bench/plot --check bench/multVectorsBench.json bench/multVectorsBench.svg]]
    HOLDS "The committed picture is drawn from the committed results, a point at every size.")
proof(bench-picture stale PLANT [[jq '.benchmarks[0].run_name as $n | .benchmarks |= map(if .run_name == $n then .cpu_time *= 3 else . end)' bench/multVectorsBench.json >b && mv b bench/multVectorsBench.json]]
    EXPECT "bench/multVectorsBench.svg")
gate(bench-claims LABELS quick GERMAN COMMAND bench/claims
    HOLDS "bench/README.md's claims hold in the committed results, and its factors name the machine the run records.")
proof(bench-claims wrongMachine PLANT [[sed -i 's/\([0-9]\+\) cores/1\1 cores/' bench/README.md]] EXPECT "cores")
proof(bench-claims claimFails EXPECT "^FAILS: Copied in, as `main` calls it, costs more than the floor"
    PLANT [[jq '.benchmarks |= map(if (.run_name | startswith("transformFloor")) then .cpu_time *= 1000 else . end)' bench/multVectorsBench.json >b && mv b bench/multVectorsBench.json]])
gate(whole-runs LABELS quick LOCKS build/release build/static build/bench
    COMMAND bash -euo pipefail -c [[rm -f build/wholeRun.json && bench/wholeRun --runs 3 --warmup 1 --export-json build/wholeRun.json && jq -se '.[0].results | length == 3' build/wholeRun.json]]
    HOLDS "bench/wholeRun times the three programs, its run and warm-up options replacing the defaults.")
proof(whole-runs programLeftOut PLANT [[sed -i 's| build/release/vector-product$||' bench/wholeRun]] EXPECT "^false$")
gate(budget COMMAND bash -euo pipefail -c [=[elapsed=$(($(date +%s) - $(cat build/ci/started))) && echo "this run: $elapsed s of the CI's budget of 1800 s" && ((elapsed <= 1800)) || ! echo "over the budget"]=]
    HOLDS "A run of every gate, installs included, takes at most 30 minutes.")
proof(budget overrun PLANT [[mkdir -p build/ci && echo $(($(date +%s) - 1801)) >build/ci/started]] EXPECT "over the budget")
