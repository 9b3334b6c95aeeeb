// SPDX-License-Identifier: MIT
// Black-box tests: the built program, and copies of it with another fixture,
// run as child processes; every byte of standard output and standard error
// and the exit status are checked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string productsLine = "4, 4, 4, 4, \n";
const std::string warningLine = "Ooops.  The result should be 4, 4, 4, 4\n";

enum class Input { devNull, closed, data };
enum class Output { file, devFull, closed, pipeWithoutReader };

std::vector<std::string> inheritedEnvironment()
{
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    return env;
}

struct Launch {
    std::string program = PROGRAM;
    std::vector<std::string> args{};
    Input input = Input::devNull;
    Output output = Output::file;
    bool ignoreSigpipe = false; // the child's SIGPIPE is ignored, as a parent may arrange
    std::vector<std::string> env = inheritedEnvironment();
};

struct Outcome {
    std::string out;
    std::string err;
    int status; // exit code, or 128 + signal
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

File tempFile()
{
    File f(std::tmpfile(), &std::fclose);
    if (!f) {
        throw std::runtime_error("tmpfile failed");
    }
    return f;
}

std::string contents(std::FILE *f)
{
    std::rewind(f);
    std::string text;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;) {
        text.append(chunk.data(), n);
    }
    return text;
}

// The null-terminated array of C strings that exec takes; points into strings.
std::vector<char *> cStrings(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Output goes to files rather than pipes, so nothing can block however much
// the child writes; the one pipe has no reader.
Outcome run(const Launch &launch)
{
    File out = tempFile();
    File err = tempFile();
    File in(nullptr, &std::fclose); // must outlive the spawn when it is standard input
    std::array<int, 2> pipeEnds{-1, -1};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (launch.input) {
    case Input::devNull:
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        break;
    case Input::closed:
        posix_spawn_file_actions_addclose(&actions, 0);
        break;
    case Input::data:
        in = tempFile();
        std::fputs(std::string(100000, '7').append("\n1 2 3\n").c_str(), in.get());
        std::rewind(in.get());
        posix_spawn_file_actions_adddup2(&actions, fileno(in.get()), 0);
        break;
    }
    switch (launch.output) {
    case Output::file:
        posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
        break;
    case Output::devFull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Output::closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    case Output::pipeWithoutReader:
        if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);

    // An ignored signal stays ignored across exec unless reset, so this
    // process ignores SIGPIPE and the child gets the default back unless
    // the launch asks otherwise.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t reset;
    sigemptyset(&reset);
    if (!launch.ignoreSigpipe) {
        sigaddset(&reset, SIGPIPE);
    }
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argStrings = {launch.program};
    argStrings.insert(argStrings.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> envStrings = launch.env;
    const std::vector<char *> argv = cStrings(argStrings);
    const std::vector<char *> envp = cStrings(envStrings);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, launch.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[1] != -1) {
        close(pipeEnds[1]);
    }
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + launch.program);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    const int status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return {contents(out.get()), contents(err.get()), status};
}

struct Surroundings {
    std::string name;
    Launch launch;
};

std::ostream &operator<<(std::ostream &os, const Surroundings &s) { return os << s.name; }

class ProgramRun : public testing::TestWithParam<Surroundings> {};

TEST_P(ProgramRun, PrintsOnlyTheProductsLine)
{
    const Outcome o = run(GetParam().launch);
    EXPECT_EQ(o.out, productsLine);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

// The inherited environment under a German locale (decimal comma), made for
// the tests at build time so that it exists whatever the machine has
// installed. The caller's own locale settings go first: its LC_ALL, say,
// would win over every one set here.
std::vector<std::string> germanEnvironment(const std::vector<std::string> &more = {})
{
    std::vector<std::string> env = inheritedEnvironment();
    std::erase_if(env, [](const std::string &e) {
        return e.starts_with("LC_") || e.starts_with("LANG=") || e.starts_with("LANGUAGE=") ||
               e.starts_with("LOCPATH=");
    });
    env.insert(env.end(),
               {"LOCPATH=" LOCALE_DIR, "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8"});
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

const std::vector<Surroundings> surroundings = {
    {"plain", {}},
    {"arguments", {.args = {"--help", "-v", "2 3", "", "7"}}},
    {"stdinClosed", {.input = Input::closed}},
    {"stdinFull", {.input = Input::data}},
    {"emptyEnvironment", {.env = {}}},
    {"otherLocale", {.env = germanEnvironment()}},
    {"everythingAtOnce",
     {.args = {"1", "2"}, .input = Input::data, .env = germanEnvironment({"POSIXLY_CORRECT=1", "A=1,2"})}},
};

INSTANTIATE_TEST_SUITE_P(Surroundings, ProgramRun, testing::ValuesIn(surroundings),
                         [](const auto &p) { return p.param.name; });

std::string variant(const std::string &name) { return std::string(VARIANT_DIR) + "/" + name; }

struct Variant {
    std::string name; // executable built from the program with another fixture
    std::string out;
};

std::ostream &operator<<(std::ostream &os, const Variant &v) { return os << v.name; }

class FailurePath : public testing::TestWithParam<Variant> {};

TEST_P(FailurePath, WarnsAfterTheProductsAndStillExitsZero)
{
    const Variant &v = GetParam();
    const Outcome o = run({.program = variant(v.name)});
    EXPECT_EQ(o.out, v.out);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

const std::vector<Variant> variants = {
    {"shortResult", "4, 4, 4, \n" + warningLine},
    {"longResult", "4, 4, 4, 4, 4, \n" + warningLine},
    {"wrongElement", "4, 4, 4, 4.5, \n" + warningLine},
    {"nanElement", "4, 4, 4, nan, \n" + warningLine},
    {"sizeMismatch", "ERROR in multVectors(): a and b are not the same size!. Abort\n" + warningLine},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, FailurePath, testing::ValuesIn(variants),
                         [](const auto &p) { return p.param.name; });

// The environment's locale must not reach std::cout: a fraction keeps its
// decimal point under a locale whose decimal separator is a comma.
TEST(GermanLocale, LeavesTheDecimalPointAlone)
{
    const std::vector<std::string> env = germanEnvironment();
    const Outcome decimalPoint =
        run({.program = LOCALE_PROGRAM, .args = {"-k", "decimal_point"}, .env = env});
    ASSERT_EQ(decimalPoint.out, "decimal_point=\",\"\n") << "the test locale has no decimal comma";

    const Outcome o = run({.program = variant("wrongElement"), .env = env});
    EXPECT_EQ(o.out, "4, 4, 4, 4.5, \n" + warningLine);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

struct LostOutput {
    std::string name;
    Output output;
    int reason; // the errno that the failed write gives
    std::string program = PROGRAM;
};

std::ostream &operator<<(std::ostream &os, const LostOutput &l) { return os << l.name; }

class OutputLost : public testing::TestWithParam<LostOutput> {};

TEST_P(OutputLost, ExitsOneAndSaysWhyOnStandardError)
{
    const LostOutput &l = GetParam();
    const Outcome o = run({.program = l.program, .output = l.output, .ignoreSigpipe = true});
    EXPECT_EQ(o.err, std::string("vector-product: write error on standard output: ") +
                         std::strerror(l.reason) + "\n");
    EXPECT_EQ(o.status, 1);
}

const std::vector<LostOutput> lostOutputs = {
    {"deviceFull", Output::devFull, ENOSPC},
    {"stdoutClosed", Output::closed, EBADF},
    {"pipeWithoutReader", Output::pipeWithoutReader, EPIPE},
    // The warning line is written after the failed one: the reason must survive it.
    {"deviceFullThenWarning", Output::devFull, ENOSPC, variant("wrongElement")},
};

INSTANTIATE_TEST_SUITE_P(Outputs, OutputLost, testing::ValuesIn(lostOutputs),
                         [](const auto &p) { return p.param.name; });

// With SIGPIPE left at its default, a reader that has gone still kills the
// program, as it does any filter; nothing is written.
TEST(OutputLost, PipeWithoutReaderKillsByDefault)
{
    const Outcome o = run({.output = Output::pipeWithoutReader});
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 128 + SIGPIPE);
}

} // namespace
