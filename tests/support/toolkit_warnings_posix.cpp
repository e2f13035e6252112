#include "tests/support/toolkit_warnings.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int outsideTests = 0;

bool IsToolkitDomain(const char* domain)
{
    return domain && (std::strcmp(domain, "Gtk") == 0 || std::strcmp(domain, "Gdk") == 0);
}

// GLib hands every message here, also those of its plain logging calls, once their level is known.
GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const char* domain = nullptr;
    const char* message = "";
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = static_cast<const char*>(fields[i].value);
        else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
            message = static_cast<const char*>(fields[i].value);
    }
    if (IsToolkitDomain(domain) && (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) {
        const std::string what =
            std::string(domain) + ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") + message;
        if (testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << what;
        else
            ++outsideTests;
    }
    return g_log_writer_default(level, fields, count, data);
}

// The drawing library under GTK (pixman) reports its faults with a plain fprintf to standard error,
// past GLib. Standard error therefore goes through a pipe to a helper process, which passes every
// byte on at once and notes those reports; a mark line written to standard error asks it for what it
// noted since the last mark. Being a process of its own, it still passes on what a crashing test
// program wrote last.
const char Mark[] = "\x01toolkit-warnings-mark\x01\n";
constexpr std::size_t MarkLength = sizeof Mark - 1;
const char PixmanReport[] = "*** BUG ***";

int replyPipe = -1;  // the helper's answers: the reports it noted, ended by a NUL byte

void WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

[[noreturn]] void PassOnStandardError(int input, int reply)
{
    // Interrupted with the test program, it keeps passing on until the program's last byte.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::string pending;
    std::string noted;
    bool reportOpen = false;  // the line after a report's first names the function and the fault
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end + 1);
            pending.erase(0, end + 1);
            const bool marked = line.size() >= MarkLength && line.compare(line.size() - MarkLength, MarkLength, Mark) == 0;
            if (marked)
                line.resize(line.size() - MarkLength);  // what came before the mark on its line
            WriteAll(STDERR_FILENO, line.data(), line.size());
            if (reportOpen && !line.empty()) {
                noted += " " + line.substr(0, line.find_last_not_of('\n') + 1);
                reportOpen = false;
            }
            if (line.compare(0, sizeof PixmanReport - 1, PixmanReport) == 0) {
                noted += (noted.empty() ? "" : "\n") + std::string(PixmanReport);
                reportOpen = true;
            }
            if (marked) {
                WriteAll(reply, noted.c_str(), noted.size() + 1);
                noted.clear();
                reportOpen = false;
            }
        }
        // A line that never ends is passed on in pieces.
        if (pending.size() > sizeof buffer) {
            WriteAll(STDERR_FILENO, pending.data(), pending.size());
            pending.clear();
        }
    }
    WriteAll(STDERR_FILENO, pending.data(), pending.size());
    _exit(0);
}

void WatchStandardError()
{
    int errorPipe[2];
    int answers[2];
    if (pipe(errorPipe) != 0)
        return;
    if (pipe(answers) != 0) {
        close(errorPipe[0]);
        close(errorPipe[1]);
        return;
    }
    std::fflush(stderr);
    // Started through a go-between that ends at once, the helper is no child of the test program:
    // tests that look for the programs they started find none of the test set-up's.
    const pid_t between = fork();
    if (between == 0) {
        if (fork() == 0) {
            close(errorPipe[1]);
            close(answers[0]);
            PassOnStandardError(errorPipe[0], answers[1]);
        }
        _exit(0);
    }
    int status = 0;
    const bool started = between > 0 && waitpid(between, &status, 0) == between && WIFEXITED(status);
    close(errorPipe[0]);
    close(answers[1]);
    if (!started) {
        close(errorPipe[1]);
        close(answers[0]);
        return;
    }
    dup2(errorPipe[1], STDERR_FILENO);
    close(errorPipe[1]);
    fcntl(answers[0], F_SETFD, FD_CLOEXEC);
    replyPipe = answers[0];
}

// The reports that reached standard error since the last call, one a line; empty when none did.
std::string NotedReports()
{
    if (replyPipe < 0)
        return {};
    std::fflush(stderr);
    WriteAll(STDERR_FILENO, Mark, MarkLength);
    std::string noted;
    char c;
    for (;;) {
        const ssize_t got = read(replyPipe, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            close(replyPipe);
            replyPipe = -1;
            break;
        }
        if (c == '\0')
            break;
        noted += c;
    }
    return noted;
}

int CountLines(const std::string& text)
{
    return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A report fails the test during which it came. The end of a test is told to this listener before the
// result is printed.
class FailOnStandardErrorReports : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { outsideTests += CountLines(NotedReports()); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        const std::string noted = NotedReports();
        if (!noted.empty())
            ADD_FAILURE() << noted;
    }
};

}  // namespace

void FailTestsOnToolkitWarnings()
{
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
    WatchStandardError();
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnStandardErrorReports);
}

int ToolkitWarningsOutsideTests()
{
    outsideTests += CountLines(NotedReports());
    return outsideTests;
}
