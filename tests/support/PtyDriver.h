#pragma once

#include <fcntl.h>
#include <poll.h>
// forkpty and openpty: <pty.h> on Linux, <util.h> on macOS, <libutil.h> on FreeBSD.
#if defined(__APPLE__)
#include <util.h>
#elif defined(__FreeBSD__)
#include <libutil.h>
#else
#include <pty.h>
#endif
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ptydriver_detail {

using Clock = std::chrono::steady_clock;

inline int remainingMs(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// The folder of this test process for what the programs it starts keep from one run to the next
// (the player's record, caches), so that no test ever writes into a real home. Made empty at
// first use and removed with everything in it when the process that made it ends.
inline const std::filesystem::path& privateDataFolder()
{
    struct Folder {
        std::filesystem::path path;
        pid_t owner = ::getpid();
        Folder()
        {
            path = std::filesystem::temp_directory_path() / ("tarvino-xdg-" + std::to_string(owner));
            std::error_code error;
            std::filesystem::remove_all(path, error);
            std::filesystem::create_directories(path / "data", error);
            std::filesystem::create_directories(path / "cache", error);
        }
        ~Folder()
        {
            // A forked child that leaves through exit() must not take the parent's folder along.
            if (::getpid() == owner) {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        }
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
    };
    static const Folder folder;
    return folder.path;
}

// TERM=xterm-256color, LANG=C.UTF-8, PATH and HOME of the test, XDG_DATA_HOME, XDG_CACHE_HOME and
// a fresh XDG_STATE_HOME in the test process's private folder, then `extra` ("NAME=value", replacing an entry
// of the same name). TMUX, STY and NO_COLOR of the test's own terminal never leak in. The sanitizer options
// of the test do, so that a program started under a sanitizer build is held to the same options as the test
// itself.
inline std::vector<std::pair<std::string, std::string>> environment(const std::vector<std::string>& extra)
{
    std::vector<std::pair<std::string, std::string>> env = {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}};
    const char* path = std::getenv("PATH");
    env.emplace_back("PATH", path != nullptr ? path : "/usr/bin:/bin");
    for (const char* name : {"HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            env.emplace_back(name, value);
        }
    }
    env.emplace_back("XDG_DATA_HOME", (privateDataFolder() / "data").string());
    env.emplace_back("XDG_CACHE_HOME", (privateDataFolder() / "cache").string());
    // A state folder of its own for every child: a game one test interrupts leaves its journal
    // there, and no other test's game is to be asked whether to resume it.
    static unsigned states = 0;
    const std::filesystem::path state = privateDataFolder() / ("state-" + std::to_string(++states));
    std::error_code error;
    std::filesystem::create_directories(state, error);
    env.emplace_back("XDG_STATE_HOME", state.string());
    for (const std::string& entry : extra) {
        std::size_t eq = entry.find('=');
        std::string name = entry.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        auto same = std::find_if(env.begin(), env.end(), [&](const auto& e) { return e.first == name; });
        if (same != env.end()) {
            same->second = value;
        } else {
            env.emplace_back(name, value);
        }
    }
    return env;
}

// In a freshly forked child: the environment above, default signal actions, nothing blocked.
inline void prepareChild(const std::vector<std::pair<std::string, std::string>>& env)
{
    clearenv();
    for (const auto& entry : env) {
        setenv(entry.first.c_str(), entry.second.c_str(), 1);
    }
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGTSTP, SIGTTOU, SIGTTIN, SIGPIPE, SIGCHLD}) {
        ::signal(sig, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Runs `body` in the child and leaves with its result, without the parent's exit handlers.
[[noreturn]] inline void runChildBody(const std::function<int()>& body)
{
    int rc = 125;
    try {
        rc = body();
    } catch (...) {
        rc = 124;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(rc);
}

// Replaces the child by `program` with `args` (argv[1] on); 127 when it cannot be run.
[[noreturn]] inline void execProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) {
        raw.push_back(a.data());
    }
    raw.push_back(nullptr);
    execv(program.c_str(), raw.data());
    _exit(127);
}

inline void flushParent()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

inline void writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// Waits for `pid` until `deadline`, calling `pump(ms)` to drain output (or just wait) between
// checks; kills it by its pid when the deadline passes. nullopt on timeout.
template <class Pump>
std::optional<int> reap(pid_t pid, Clock::time_point deadline, Pump pump)
{
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return status;
        }
        if (done < 0 && errno != EINTR) {
            return std::nullopt;
        }
        int left = remainingMs(deadline);
        if (left == 0) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        pump(std::min(left, 10));
    }
}

} // namespace ptydriver_detail

// Size and extra environment ("NAME=value", replacing an entry of the same name) of a pty child.
struct PtyOptions {
    unsigned short columns = 80;
    unsigned short rows = 24;
    std::vector<std::string> env;
};

// Runs a program, or a callable in a forked child, on a new pseudo-terminal (80x24 unless
// told otherwise) and plays the user at its keyboard. The transcript is what the terminal
// received: output with ONLCR's "\r\n", and the echo of typed keys while the child's terminal
// echoes. The child is killed by its pid on a timeout and always in the destructor.
class PtyDriver {
public:
    using Options = PtyOptions;

    /// Starts `program` with `args` (argv[1] on) on a new pty.
    PtyDriver(const std::string& program, const std::vector<std::string>& args,
              const Options& options = Options())
    {
        auto env = ptydriver_detail::environment(options.env);
        start(options, [&] {
            ptydriver_detail::prepareChild(env);
            ptydriver_detail::execProgram(program, args);
        });
    }

    /// Forks and runs `body` in the child on a new pty; its result is the exit status (then _exit).
    explicit PtyDriver(const std::function<int()>& body, const Options& options = Options())
    {
        auto env = ptydriver_detail::environment(options.env);
        start(options, [&] {
            ptydriver_detail::prepareChild(env);
            ptydriver_detail::runChildBody(body);
        });
    }

    ~PtyDriver()
    {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        if (m_master >= 0) {
            close(m_master);
        }
    }
    PtyDriver(const PtyDriver&) = delete;
    PtyDriver& operator=(const PtyDriver&) = delete;

    /// True when the child was started.
    bool started() const { return m_pid > 0; }
    /// The child's pid.
    pid_t pid() const { return m_pid; }
    /// Everything the terminal received so far.
    const std::string& transcript() const { return m_transcript; }

    /// Reads until `text` appears after the previous match; false on timeout or end of output.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto deadline = ptydriver_detail::Clock::now() + timeout;
        for (;;) {
            std::size_t at = m_transcript.find(text, m_searchFrom);
            if (at != std::string::npos) {
                m_searchFrom = at + text.size();
                return true;
            }
            int left = ptydriver_detail::remainingMs(deadline);
            if (left == 0 || m_eof) {
                return false;
            }
            readSome(left);
        }
    }

    /// Reads output until the child's terminal modes satisfy `condition`; false on timeout.
    bool waitForModes(const std::function<bool(const termios&)>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto deadline = ptydriver_detail::Clock::now() + timeout;
        for (;;) {
            if (condition(modes())) {
                return true;
            }
            int left = ptydriver_detail::remainingMs(deadline);
            if (left == 0) {
                return false;
            }
            pumpOutput(std::min(left, 10));
        }
    }

    /// Reads whatever output is there already, without waiting.
    void drain()
    {
        while (!m_eof && readSome(0)) {
        }
    }

    /// Types `keys` at the terminal.
    void type(const std::string& keys) { ptydriver_detail::writeAll(m_master, keys); }
    /// Ends the input: the VEOF key (Ctrl-D), which means end of input at the start of a line in canonical
    /// mode.
    void closeInput() { type(std::string(1, static_cast<char>(modes().c_cc[VEOF]))); }
    /// Gives the terminal a new size, as a window that is resized does (the child gets SIGWINCH).
    void resize(unsigned short columns, unsigned short rows)
    {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        ioctl(m_master, TIOCSWINSZ, &size);
    }
    /// Sends `sig` to the child.
    void signal(int sig) { kill(m_pid, sig); }
    /// Sets the terminal modes of the pty, as a program on it would.
    void setModes(const termios& t) { tcsetattr(m_master, TCSANOW, &t); }
    /// The terminal modes of the pty as the child left them.
    termios modes() const
    {
        termios t{};
        tcgetattr(m_master, &t);
        return t;
    }

    /// Waits for the child's end, reading its output; the wait status, or nullopt when it was killed after
    /// the timeout.
    std::optional<int> waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        if (m_reaped) {
            return m_status;
        }
        auto deadline = ptydriver_detail::Clock::now() + timeout;
        auto status = ptydriver_detail::reap(m_pid, deadline, [this](int ms) { pumpOutput(ms); });
        m_reaped = true;
        while (!m_eof && readSome(0)) {
        }
        if (status) {
            m_status = *status;
        }
        return status;
    }

private:
    template <class Child>
    void start(const Options& options, Child child)
    {
        winsize size{};
        size.ws_col = options.columns;
        size.ws_row = options.rows;
        ptydriver_detail::flushParent();
        m_pid = forkpty(&m_master, nullptr, nullptr, &size);
        if (m_pid == 0) {
            child();
        }
        if (m_pid > 0) {
            fcntl(m_master, F_SETFD, FD_CLOEXEC);
        }
    }

    // Reads once what is there within `ms`; false when nothing came.
    bool readSome(int ms)
    {
        pollfd p = {m_master, POLLIN, 0};
        int ready = poll(&p, 1, ms);
        if (ready <= 0) {
            return false;
        }
        char buffer[4096];
        ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            m_transcript.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0 || errno != EINTR) {
            // After the child's end the master reads EIO rather than end of file.
            m_eof = true;
        }
        return false;
    }

    void pumpOutput(int ms)
    {
        if (m_eof) {
            poll(nullptr, 0, ms);
        } else {
            readSome(ms);
        }
    }

    int m_master = -1;
    pid_t m_pid = -1;
    bool m_reaped = false;
    bool m_eof = false;
    int m_status = 0;
    std::string m_transcript;
    std::size_t m_searchFrom = 0;
};

// How a child without a terminal runs: what it reads, how long it may take, its extra
// environment ("NAME=value", as for PtyOptions), the folder it starts in (empty: the test's
// own), whether its standard error is kept apart from its standard output, and what it does
// last before its body (limits, descriptors).
struct DetachedOptions {
    std::string input;
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
    std::vector<std::string> env;
    std::string folder;
    bool separateErrors = false;
    std::function<void()> prepare;
};

// The end of a child run without a terminal.
struct DetachedRun {
    std::string output;    // standard output, and standard error in order unless kept apart
    std::string errors;    // standard error when kept apart
    int status = 0;        // wait status
    bool finished = false; // false: killed after the timeout
};

namespace ptydriver_detail {

// The parent's end of one of the child's output pipes, and where its bytes go.
struct Capture {
    int fd;
    std::string* sink;
    bool open = true;
};

// Waits up to `ms` for output on the open captures and reads once from each that has some.
inline void readCaptures(std::array<Capture, 2>& captures, int ms)
{
    pollfd fds[2] = {};
    Capture* polled[2] = {};
    nfds_t count = 0;
    for (Capture& capture : captures) {
        if (capture.open) {
            fds[count] = {capture.fd, POLLIN, 0};
            polled[count] = &capture;
            ++count;
        }
    }
    if (count == 0) {
        poll(nullptr, 0, ms);
        return;
    }
    if (poll(fds, count, ms) <= 0) {
        return;
    }
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].revents == 0) {
            continue;
        }
        char buffer[4096];
        ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            polled[i]->sink->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            polled[i]->open = false;
        }
    }
}

inline void closePipe(int (&ends)[2])
{
    close(ends[0]);
    close(ends[1]);
}

} // namespace ptydriver_detail

/// Forks a child with no controlling terminal (setsid), the input on standard input and pipes
/// on standard output and error, and runs `body` there with the PtyDriver environment.
inline DetachedRun runDetached(const std::function<int()>& body,
                               const DetachedOptions& options = DetachedOptions())
{
    using namespace ptydriver_detail;
    DetachedRun run;
    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0) {
        return run;
    }
    if (pipe(out) != 0) {
        closePipe(in);
        return run;
    }
    if (pipe(err) != 0) {
        closePipe(in);
        closePipe(out);
        return run;
    }
    auto env = environment(options.env);
    flushParent();
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(options.separateErrors ? err[1] : out[1], STDERR_FILENO);
        closePipe(in);
        closePipe(out);
        closePipe(err);
        prepareChild(env);
        if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) {
            _exit(127);
        }
        if (options.prepare) {
            options.prepare();
        }
        runChildBody(body);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return run;
    }
    // A child that ends before reading its input must not take the test down with SIGPIPE.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    writeAll(in[1], options.input);
    close(in[1]);
    sigaction(SIGPIPE, &previous, nullptr);

    std::array<Capture, 2> captures = {{{out[0], &run.output}, {err[0], &run.errors}}};
    auto status = reap(pid, Clock::now() + options.timeout, [&](int ms) { readCaptures(captures, ms); });
    // What is still in the pipes after the end; a grandchild holding them open is not waited for.
    for (;;) {
        std::size_t before = run.output.size() + run.errors.size();
        readCaptures(captures, 0);
        if (run.output.size() + run.errors.size() == before) {
            break;
        }
    }
    close(out[0]);
    close(err[0]);
    run.finished = status.has_value();
    run.status = status.value_or(0);
    return run;
}

/// As above with `input` on standard input, the deadline `timeout` and `extraEnv`.
inline DetachedRun runDetached(const std::function<int()>& body, const std::string& input,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10),
                               const std::vector<std::string>& extraEnv = {})
{
    DetachedOptions options;
    options.input = input;
    options.timeout = timeout;
    options.env = extraEnv;
    return runDetached(body, options);
}

/// Runs `program` with `args` (argv[1] on) as a detached child; exit status 127 when it cannot
/// be started or the folder cannot be entered.
inline DetachedRun runDetached(const std::string& program, const std::vector<std::string>& args,
                               const DetachedOptions& options = DetachedOptions())
{
    return runDetached([&]() -> int { ptydriver_detail::execProgram(program, args); }, options);
}

/// As runDetached with standard error kept apart: `input` on standard input, the deadline
/// `timeout` and `extraEnv`; `body` may change its descriptors, limits or folder before it execs.
inline DetachedRun runCaptured(const std::function<int()>& body, const std::string& input = std::string(),
                               std::chrono::milliseconds timeout = std::chrono::seconds(30),
                               const std::vector<std::string>& extraEnv = {})
{
    DetachedOptions options;
    options.input = input;
    options.timeout = timeout;
    options.env = extraEnv;
    options.separateErrors = true;
    return runDetached(body, options);
}

/// Waits until the process `pid` sleeps in the system call `number` (SYS_read, SYS_write, SYS_ppoll) on the
/// descriptor `fd` (any when negative), as Linux shows it in /proc/PID/syscall, so that a signal
/// sent then interrupts exactly that call. False on timeout, and at once where /proc does not tell.
inline bool waitUntilBlockedIn(pid_t pid, long number, int fd,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    using namespace ptydriver_detail;
    const std::string path = "/proc/" + std::to_string(pid) + "/syscall";
    char expectedFd[32];
    std::snprintf(expectedFd, sizeof expectedFd, "0x%x", static_cast<unsigned>(fd));
    auto deadline = Clock::now() + timeout;
    for (;;) {
        std::ifstream in(path);
        if (!in) {
            return false;
        }
        std::string call;
        std::string firstArgument;
        if (in >> call >> firstArgument && call == std::to_string(number) &&
            (fd < 0 || firstArgument == expectedFd)) {
            return true;
        }
        if (remainingMs(deadline) == 0) {
            return false;
        }
        poll(nullptr, 0, 2);
    }
}

/// Waits until the process `pid` waits for a key: in a read on `fd` (any when negative), or in the
/// poll with which the game waits for a key or a change of the window's size at once.
inline bool waitUntilWaitingForKeys(pid_t pid, int fd,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto deadline = ptydriver_detail::Clock::now() + timeout;
    for (;;) {
        const std::chrono::milliseconds step(20);
        if (waitUntilBlockedIn(pid, SYS_read, fd, step) || waitUntilBlockedIn(pid, SYS_ppoll, -1, step)) {
            return true;
        }
#ifdef SYS_poll
        if (waitUntilBlockedIn(pid, SYS_poll, -1, step)) {
            return true;
        }
#endif
        if (ptydriver_detail::remainingMs(deadline) == 0) {
            return false;
        }
    }
}
