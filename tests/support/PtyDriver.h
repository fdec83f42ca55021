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
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// TERM=xterm-256color, LANG=C.UTF-8, PATH and HOME of the test, then `extra` ("NAME=value",
// replacing an entry of the same name). TMUX, STY and NO_COLOR of the test's own terminal
// never leak in.
inline std::vector<std::pair<std::string, std::string>> environment(const std::vector<std::string>& extra)
{
    std::vector<std::pair<std::string, std::string>> env = {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}};
    const char* path = std::getenv("PATH");
    env.emplace_back("PATH", path != nullptr ? path : "/usr/bin:/bin");
    if (const char* home = std::getenv("HOME")) {
        env.emplace_back("HOME", home);
    }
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
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        start(options, [&] {
            ptydriver_detail::prepareChild(env);
            std::vector<char*> raw;
            for (std::string& a : argv) {
                raw.push_back(a.data());
            }
            raw.push_back(nullptr);
            execv(program.c_str(), raw.data());
            _exit(127);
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

// The end of a child run without a terminal.
struct DetachedRun {
    std::string output;    // standard output and standard error, in order
    int status = 0;        // wait status
    bool finished = false; // false: killed after the timeout
};

/// Forks a child with no controlling terminal (setsid), `input` on standard input and a pipe on
/// standard output and error, and runs `body` there with the PtyDriver environment.
inline DetachedRun runDetached(const std::function<int()>& body, const std::string& input = std::string(),
                               std::chrono::milliseconds timeout = std::chrono::seconds(10),
                               const std::vector<std::string>& extraEnv = {})
{
    using namespace ptydriver_detail;
    DetachedRun run;
    int in[2];
    int out[2];
    if (pipe(in) != 0) {
        return run;
    }
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return run;
    }
    auto env = environment(extraEnv);
    flushParent();
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        prepareChild(env);
        runChildBody(body);
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        return run;
    }
    // A child that ends before reading its input must not take the test down with SIGPIPE.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    writeAll(in[1], input);
    close(in[1]);
    sigaction(SIGPIPE, &previous, nullptr);

    auto deadline = Clock::now() + timeout;
    bool open = true;
    auto pump = [&](int ms) {
        if (!open) {
            poll(nullptr, 0, ms);
            return;
        }
        pollfd p = {out[0], POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) {
            return;
        }
        char buffer[4096];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            open = false;
        }
    };
    auto status = reap(pid, deadline, pump);
    while (open) {
        std::size_t before = run.output.size();
        pump(0);
        if (run.output.size() == before) {
            break;
        }
    }
    close(out[0]);
    run.finished = status.has_value();
    run.status = status.value_or(0);
    return run;
}

// The end of a child run with its standard output and standard error kept apart.
struct CapturedRun {
    std::string out;       // standard output
    std::string err;       // standard error
    int status = 0;        // wait status
    bool finished = false; // false: killed after the timeout
};

/// Forks a child with no controlling terminal (setsid), `input` on standard input, standard output
/// and standard error on two pipes, and runs `body` there with the PtyDriver environment; `body`
/// may change its descriptors, limits or folder before it execs a program.
inline CapturedRun runCaptured(const std::function<int()>& body, const std::string& input = std::string(),
                               std::chrono::milliseconds timeout = std::chrono::seconds(30),
                               const std::vector<std::string>& extraEnv = {})
{
    using namespace ptydriver_detail;
    CapturedRun run;
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* p : {in, out, err}) {
            for (int i = 0; i < 2; ++i) {
                if (p[i] >= 0) {
                    close(p[i]);
                    p[i] = -1;
                }
            }
        }
    };
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        closeAll();
        return run;
    }
    auto env = environment(extraEnv);
    flushParent();
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int* p : {in, out, err}) {
            close(p[0]);
            close(p[1]);
        }
        prepareChild(env);
        runChildBody(body);
    }
    close(in[0]);
    in[0] = -1;
    close(out[1]);
    out[1] = -1;
    close(err[1]);
    err[1] = -1;
    if (pid < 0) {
        closeAll();
        return run;
    }
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    writeAll(in[1], input);
    close(in[1]);
    in[1] = -1;
    sigaction(SIGPIPE, &previous, nullptr);

    // Both pipes are drained together, so a child that fills one never blocks on it.
    auto pump = [&](int ms) {
        pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        if (out[0] < 0 && err[0] < 0) {
            poll(nullptr, 0, ms);
            return;
        }
        if (poll(p, 2, ms) <= 0) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? out[0] : err[0];
            if (fd < 0 || (p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            char buffer[4096];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fd);
                fd = -1;
            }
        }
    };
    auto deadline = Clock::now() + timeout;
    auto status = reap(pid, deadline, pump);
    // What the child wrote just before its end; a grandchild holding a pipe open is not waited for.
    for (int round = 0; round < 1000 && (out[0] >= 0 || err[0] >= 0); ++round) {
        std::size_t before = run.out.size() + run.err.size();
        pump(0);
        if (run.out.size() + run.err.size() == before) {
            break;
        }
    }
    closeAll();
    run.finished = status.has_value();
    run.status = status.value_or(0);
    return run;
}

/// Waits until the process `pid` sleeps in the system call `number` (SYS_read, SYS_write) on the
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
