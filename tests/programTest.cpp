// SPDX-License-Identifier: MIT
// Black-box tests: the program, and copies of it with another fixture, run as
// child processes; every byte of standard output and standard error and the
// exit status are checked. The program is the one just built, or the one
// that VECTOR_PRODUCT names by its absolute path: an installed or packaged
// one, so that one suite checks every build.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string productsLine = "4, 4, 4, 4, \n";
const std::string warningLine = "Ooops.  The result should be 4, 4, 4, 4\n";
const std::string wrongElementLine = "4, 4, 4, 4.5, \n"; // the products of the copy wrongElement

// A cross build's programs run through the emulator that runs its tests: no
// binfmt handler need be registered for them.
const std::vector<std::string> emulator = {EMULATOR};

// The program a launch runs. It has no default, so a table row that does not
// say which program it runs does not compile.
class Program {
public:
    // The program under test: the one VECTOR_PRODUCT names, when it is set,
    // and otherwise the one just built.
    static Program underTest()
    {
        const char *given = std::getenv("VECTOR_PRODUCT");
        return {"vectorProduct", given != nullptr ? given : PROGRAM, ""};
    }

    // A copy of the built program with other data (mainCopy in CMakeLists.txt). Only
    // the built program has them beside it: against one from outside, the
    // cases that need one are skipped, unless VECTOR_PRODUCT_COPIES names a
    // folder that holds copies by the same names (stand-ins, say).
    static Program variant(const std::string &name)
    {
        const char *given = std::getenv("VECTOR_PRODUCT");
        const char *copies = std::getenv("VECTOR_PRODUCT_COPIES");
        if (given == nullptr || copies != nullptr) {
            return {name, std::string(given != nullptr ? copies : VARIANT_DIR) + "/" + name, ""};
        }
        return {name, "",
                "needs '" + name + "', a copy of the built program with other data; VECTOR_PRODUCT names " +
                    given + ", which has no such copy"};
    }

    [[nodiscard]] const std::string &name() const { return name_; }
    [[nodiscard]] const std::string &path() const { return path_; }
    // Why the program is not there to run; empty when it is.
    [[nodiscard]] const std::string &missing() const { return missing_; }

private:
    Program(std::string name, std::string path, std::string missing)
        : name_(std::move(name)), path_(std::move(path)), missing_(std::move(missing))
    {
    }

    std::string name_;
    std::string path_;
    std::string missing_;
};

const Program tested = Program::underTest();

// data is a file and pipe a pipe, each holding inputBytes, the pipe with no
// writer left; the child shares the file's offset and the pipe's contents,
// so whatever it reads is gone from them after the run.
enum class Input { devNull, closed, data, pipe };
// readOnly stands for a closed standard output: writes fail with EBADF just
// the same, and nothing the child opens (a preloaded library, say) can take
// the descriptor in its place.
enum class Output { file, devFull, readOnly, pipeWithoutReader };

std::vector<std::string> inheritedEnvironment()
{
    std::vector<std::string> env;
    for (char *const *e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    return env;
}

struct Launch {
    Program program;
    std::vector<std::string> args{};
    Input input = Input::devNull;
    Output output = Output::file;
    std::vector<int> ignoredSignals{}; // ignored in the child, as a parent may arrange; the rest default
    std::optional<std::size_t> fileSizeLimit{}; // RLIMIT_FSIZE, in bytes, for every file the child writes
    std::vector<std::string> env = inheritedEnvironment();
};

struct Outcome {
    std::string out;
    std::string err;
    int status;              // exit code, or 128 + signal
    std::string unreadInput; // what standard input still held after the run
};

// What standard input holds when the child starts. A pipe holds at least a
// page whatever the system, so its bytes are written before the child
// starts without blocking.
std::string inputBytes(Input input)
{
    switch (input) {
    case Input::data:
        return std::string(100000, '7').append("\n1 2 3\n");
    case Input::pipe:
        return "2 1 4 0.5\n2 4 1 8\n";
    case Input::devNull:
    case Input::closed:
        break;
    }
    return "";
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

File tempFile()
{
    File f(std::tmpfile(), &std::fclose);
    if (!f) {
        throw std::runtime_error("tmpfile failed");
    }
    return f;
}

// Back to the start of a file, where the child will read it or has written it.
void rewindFile(std::FILE *f)
{
    if (std::fseek(f, 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot rewind a temporary file");
    }
}

std::string contents(std::FILE *f)
{
    rewindFile(f);
    std::string text;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;) {
        text.append(chunk.data(), n);
    }
    return text;
}

// Reads a descriptor from where it stands until its end, or until every
// writer of a pipe has closed its end.
std::string readToEnd(int fd)
{
    std::string text;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n > 0) {
            text.append(chunk.data(), static_cast<std::size_t>(n));
        } else if (n == 0) {
            return text;
        } else if (errno != EINTR) {
            throw std::runtime_error("read failed");
        }
    }
}

// A pipe whose ends close when it goes.
class Pipe {
public:
    Pipe()
    {
        if (pipe2(ends_.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    ~Pipe()
    {
        closeReadEnd();
        closeWriteEnd();
    }

    [[nodiscard]] int readEnd() const { return ends_[0]; }
    [[nodiscard]] int writeEnd() const { return ends_[1]; }
    void closeReadEnd() { closeEnd(ends_[0]); }
    void closeWriteEnd() { closeEnd(ends_[1]); }

    // Reads until every writer has closed its end.
    [[nodiscard]] std::string drain() const { return readToEnd(ends_[0]); }

private:
    static void closeEnd(int &end)
    {
        if (end != -1) {
            close(end);
            end = -1;
        }
    }

    std::array<int, 2> ends_{-1, -1};
};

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

// Standard output goes to a file, so nothing blocks however much the child
// writes. Standard error goes to a pipe, read to its end before the wait: a
// file size limit would cut a file short, and one pipe cannot deadlock.
Outcome run(const Launch &launch)
{
    const Program &program = launch.program;
    if (!program.missing().empty()) {
        throw std::logic_error(program.name() + " " + program.missing());
    }
    if (!program.path().starts_with('/')) {
        throw std::runtime_error("'" + program.path() +
                                 "' is not an absolute path, which VECTOR_PRODUCT must be");
    }

    const File out = tempFile();
    File in(nullptr, &std::fclose); // must outlive the spawn when it is standard input
    std::optional<Pipe> inPipe;     // read again after the run, for what is left
    Pipe err;
    std::optional<Pipe> noReader;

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
        std::fputs(inputBytes(launch.input).c_str(), in.get());
        rewindFile(in.get());
        posix_spawn_file_actions_adddup2(&actions, fileno(in.get()), 0);
        break;
    case Input::pipe: {
        inPipe.emplace();
        const std::string bytes = inputBytes(launch.input);
        if (write(inPipe->writeEnd(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("cannot fill the input pipe");
        }
        inPipe->closeWriteEnd();
        posix_spawn_file_actions_adddup2(&actions, inPipe->readEnd(), 0);
        break;
    }
    }
    switch (launch.output) {
    case Output::file:
        posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
        break;
    case Output::devFull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Output::readOnly:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_RDONLY, 0);
        break;
    case Output::pipeWithoutReader:
        noReader.emplace();
        noReader->closeReadEnd();
        posix_spawn_file_actions_adddup2(&actions, noReader->writeEnd(), 1);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, err.writeEnd(), 2);

    // An ignored signal stays ignored across exec unless reset, so this
    // process ignores those the launch asks for, and the child gets every
    // other one at its default, whatever this process inherited.
    sigset_t reset;
    sigfillset(&reset);
    for (const int s : launch.ignoredSignals) {
        std::signal(s, SIG_IGN);
        sigdelset(&reset, s);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    // posix_spawn cannot set a resource limit; util-linux's prlimit sets it
    // and then execs the rest of the command.
    std::vector<std::string> argStrings;
    if (launch.fileSizeLimit) {
        argStrings = {PRLIMIT, "--fsize=" + std::to_string(*launch.fileSizeLimit), "--"};
    }
    argStrings.insert(argStrings.end(), emulator.begin(), emulator.end());
    argStrings.push_back(program.path());
    argStrings.insert(argStrings.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> envStrings = launch.env;
    const std::vector<char *> argv = cStrings(argStrings);
    const std::vector<char *> envp = cStrings(envStrings);

    // Searched on PATH only when it is a bare name: an emulator may be given so.
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    err.closeWriteEnd();
    noReader.reset();
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + argStrings[0] + ": " + std::strerror(spawned));
    }
    std::string errText = err.drain();
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    const int status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    std::string unread;
    if (in) {
        unread = readToEnd(fileno(in.get()));
    } else if (inPipe) {
        unread = inPipe->drain();
    }
    return {contents(out.get()), std::move(errText), status, std::move(unread)};
}

// Every table's rows hold a launch; a row whose program is not there is
// skipped, and says why.
template <typename Row> class TableTest : public testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        if (const std::string &why = this->GetParam().launch.program.missing(); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
};

struct Surroundings {
    std::string name;
    Launch launch;
};

std::ostream &operator<<(std::ostream &os, const Surroundings &s) { return os << s.name; }

class ProgramRun : public TableTest<Surroundings> {};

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
    {"plain", {.program = tested}},
    {"arguments", {.program = tested, .args = {"--help", "-v", "2 3", "", "7"}}},
    {"stdinClosed", {.program = tested, .input = Input::closed}},
    {"stdinFull", {.program = tested, .input = Input::data}},
    {"emptyEnvironment", {.program = tested, .env = {}}},
    {"otherLocale", {.program = tested, .env = germanEnvironment()}},
    {"everythingAtOnce",
     {.program = tested,
      .args = {"1", "2"},
      .input = Input::data,
      .env = germanEnvironment({"POSIXLY_CORRECT=1", "A=1,2"})}},
};

INSTANTIATE_TEST_SUITE_P(Surroundings, ProgramRun, testing::ValuesIn(surroundings),
                         [](const auto &p) { return p.param.name; });

// The program reads nothing: every byte of a file or a pipe given as its
// standard input is still there to read after the run.
class InputLeftAlone : public TableTest<Surroundings> {};

TEST_P(InputLeftAlone, NothingIsRead)
{
    const Launch &launch = GetParam().launch;
    const Outcome o = run(launch);
    EXPECT_EQ(o.out, productsLine);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
    // Sizes, not the bytes: a failure must not print 100 KB of input.
    EXPECT_EQ(o.unreadInput.size(), inputBytes(launch.input).size()) << "bytes of standard input left unread";
}

const std::vector<Surroundings> inputs = {
    {"file", {.program = tested, .input = Input::data}},
    {"pipe", {.program = tested, .input = Input::pipe}},
};

INSTANTIATE_TEST_SUITE_P(StandardInput, InputLeftAlone, testing::ValuesIn(inputs),
                         [](const auto &p) { return p.param.name; });

struct Variant {
    Launch launch; // runs a copy of the program with another fixture
    std::string out;
};

std::ostream &operator<<(std::ostream &os, const Variant &v) { return os << v.launch.program.name(); }

class FailurePath : public TableTest<Variant> {};

TEST_P(FailurePath, WarnsAfterTheProductsAndStillExitsZero)
{
    const Variant &v = GetParam();
    const Outcome o = run(v.launch);
    EXPECT_EQ(o.out, v.out);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

const std::vector<Variant> variants = {
    {{.program = Program::variant("shortResult")}, "4, 4, 4, \n" + warningLine},
    {{.program = Program::variant("longResult")}, "4, 4, 4, 4, 4, \n" + warningLine},
    {{.program = Program::variant("wrongElement")}, wrongElementLine + warningLine},
    {{.program = Program::variant("nanElement")}, "4, 4, 4, nan, \n" + warningLine},
    {{.program = Program::variant("sizeMismatch")},
     "ERROR in multVectors(): a and b are not the same size!. Abort\n" + warningLine},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, FailurePath, testing::ValuesIn(variants),
                         [](const auto &p) { return p.param.launch.program.name(); });

// The decimal separator of the test locale as the C library reads it, with
// the LOCPATH that germanEnvironment gives the child. setlocale, not
// newlocale, which keeps a copy of LOCPATH it never frees in glibc 2.36.
std::string germanDecimalPoint()
{
    const char *locPath = std::getenv("LOCPATH");
    const std::optional<std::string> savedPath =
        locPath != nullptr ? std::optional<std::string>(locPath) : std::nullopt;
    const std::string savedLocale = std::setlocale(LC_NUMERIC, nullptr);
    setenv("LOCPATH", LOCALE_DIR, 1);
    std::string point = "(no such locale)";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        point = std::localeconv()->decimal_point;
    }
    std::setlocale(LC_NUMERIC, savedLocale.c_str());
    if (savedPath) {
        setenv("LOCPATH", savedPath->c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
    return point;
}

// The environment's locale must not reach std::cout: a fraction keeps its
// decimal point under a locale whose decimal separator is a comma.
TEST(GermanLocale, LeavesTheDecimalPointAlone)
{
    const Launch launch = {.program = Program::variant("wrongElement"), .env = germanEnvironment()};
    if (!launch.program.missing().empty()) {
        GTEST_SKIP() << launch.program.missing();
    }
    ASSERT_EQ(germanDecimalPoint(), ",") << "the test locale has no decimal comma";

    const Outcome o = run(launch);
    EXPECT_EQ(o.out, wrongElementLine + warningLine);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

struct LostOutput {
    std::string name;
    Launch launch;
    int reason;          // the errno that the failed write gives
    std::string written; // what reaches standard output all the same
};

std::ostream &operator<<(std::ostream &os, const LostOutput &l) { return os << l.name; }

class OutputLost : public TableTest<LostOutput> {};

TEST_P(OutputLost, ExitsOneAndSaysWhyOnStandardError)
{
    const LostOutput &l = GetParam();
    const Outcome o = run(l.launch);
    EXPECT_EQ(o.out, l.written);
    EXPECT_EQ(o.err, std::string("vector-product: write error on standard output: ") +
                         std::strerror(l.reason) + "\n");
    EXPECT_EQ(o.status, 1);
}

const std::vector<LostOutput> lostOutputs = {
    {"deviceFull", {.program = tested, .output = Output::devFull}, ENOSPC, ""},
    {"stdoutClosed", {.program = tested, .output = Output::readOnly}, EBADF, ""},
    {"pipeWithoutReader",
     {.program = tested, .output = Output::pipeWithoutReader, .ignoredSignals = {SIGPIPE}},
     EPIPE,
     ""},
    // The warning line is written after the failed one: the reason must survive it.
    {"deviceFullThenWarning",
     {.program = Program::variant("wrongElement"), .output = Output::devFull},
     ENOSPC,
     ""},
    // The products line fits in the file and the warning line does not: a
    // warning line that is not flushed at once would be lost at exit unseen.
    {"warningLost",
     {.program = Program::variant("wrongElement"),
      .ignoredSignals = {SIGXFSZ},
      .fileSizeLimit = wrongElementLine.size()},
     EFBIG,
     wrongElementLine},
};

INSTANTIATE_TEST_SUITE_P(Outputs, OutputLost, testing::ValuesIn(lostOutputs),
                         [](const auto &p) { return p.param.name; });

// With SIGPIPE left at its default, a reader that has gone still kills the
// program, as it does any filter; nothing is written.
TEST(OutputLost, PipeWithoutReaderKillsByDefault)
{
    const Outcome o = run({.program = tested, .output = Output::pipeWithoutReader});
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 128 + SIGPIPE);
}

} // namespace
