/*
 * Starts a program as a child process whose standard input and output are both one end of a Unix
 * socket pair, and holds one conversation with it. The constructor spawns the child and keeps this
 * process's end; Send and Receive move bytes through that end; Finish closes it, then reaps the
 * child or kills it. pid_ and socket_ are set and cleared together, so Running alone decides
 * whether a call touches the socket. The free functions are for use inside a child: they cap its
 * further address space and processor time with soft limits, and make a refused allocation end it
 * with a known exit code.
 */
#include "platform/childprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

extern char** environ;

namespace platform
{
namespace
{
// One socket serves as the child's standard input and output: unlike a pipe, writing to a child that is gone
// fails with an error (MSG_NOSIGNAL) instead of a SIGPIPE that would end this process.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int socket)
{
    // argv needs the program at index 0. The strings stay alive in texts, so the char pointers
    // remain valid until posix_spawn returns.
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both duplicates happen only in the child. dup2 clears close-on-exec on descriptors 0 and 1,
    // so the child keeps the socket only under those numbers.
    posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
    pid_t pid = -1;
    // posix_spawn returns an error number rather than setting errno. Any nonzero result means
    // there is no child, and the -1 makes Running report the session as not started.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int MillisecondsLeft(ChildClock::time_point deadline)
{
    // Rounds down to whole milliseconds and clamps a past deadline to 0. With 0, poll returns at
    // once, whereas a negative timeout would make it wait forever.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ChildClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::size_t AddressSpaceInUse()
{
    // The first field of statm: the whole address space, in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    // For example, 50000 pages of 4096 bytes give 204800000 bytes. An unreadable file leaves pages
    // at 0.
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

bool SetSoftLimit(int resource, rlim_t value)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return false;
    // Moves only the current limit, clamped to the hard one: asking for 10 under a hard limit of 8
    // sets 8.
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? value : std::min(value, limit.rlim_max);
    return setrlimit(resource, &limit) == 0;
}

rlim_t CpuSecondsUsed()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Whole seconds, rounded up, so the new limit is never short of what was asked.
    return static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
}
} // namespace

ChildSession::ChildSession(const std::string& program, const std::vector<std::string>& arguments)
{
    // Close-on-exec from the start, so a child started meanwhile by another thread holds no end of it.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    pid_ = Spawn(program, arguments, ends[1]);
    // Only the child's copy stays open, so its end is the end of the output.
    close(ends[1]);
    // A failed spawn closes both ends and leaves the session not started, so every other call sees
    // Running as false.
    if (pid_ > 0)
        socket_ = ends[0];
    else
        close(ends[0]);
}

ChildSession::~ChildSession()
{
    // Exited lets the child leave on its own once its socket closes. It is killed only if it is
    // still there after the second.
    Finish(ChildEnd::Exited, ChildClock::now() + std::chrono::seconds(1));
}

bool ChildSession::Send(std::string_view bytes)
{
    // A partial send just advances the view, so a large buffer goes out in as many calls as the
    // socket needs. The loop stops if the session has been finished.
    while (!bytes.empty() && Running())
    {
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return bytes.empty();
}

std::optional<ChildEnd> ChildSession::Receive(std::size_t count, ChildClock::time_point deadline, std::string& into)
{
    if (!Running())
        return ChildEnd::Exited;
    // goal counts from what into already held, so repeated calls keep appending. For example, into
    // holding 10 bytes and count 100 reads until it holds 110.
    const std::size_t goal = into.size() + count;
    while (into.size() < goal)
    {
        pollfd ready{socket_, POLLIN, 0};
        // The timeout is recomputed on each pass, so retries after EINTR and short reads all share
        // the one deadline.
        const int polled = poll(&ready, 1, MillisecondsLeft(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        // Zero from poll means the deadline passed; any other poll failure is reported as TimedOut
        // too.
        if (polled <= 0)
            return ChildEnd::TimedOut;
        const std::size_t at = into.size();
        // Grows into by at most 64 KiB per read, then trims it to what was actually read. For
        // example, at 10 bytes with goal 200000, it is first sized to 65546.
        into.resize(std::min(goal, at + 65536));
        const ssize_t got = read(socket_, into.data() + at, into.size() - at);
        into.resize(at + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 means the child's end is closed. Bytes read earlier stay in into.
        if (got <= 0)
            return ChildEnd::Exited;
    }
    return std::nullopt;
}

void ChildSession::CloseInput()
{
    // SHUT_WR gives the child end of file on its input without closing the socket, which Receive
    // still reads from.
    if (Running())
        shutdown(socket_, SHUT_WR);
}

ChildResult ChildSession::Finish(ChildEnd end, ChildClock::time_point deadline)
{
    if (!Running())
        return {};
    // Closing the socket first ends the child's input, which lets a child waiting on it exit.
    close(socket_);
    socket_ = -1;
    const pid_t pid = pid_;
    pid_ = -1;
    int status = 0;
    // Polls once a millisecond with WNOHANG until the child is reaped or the deadline passes. A
    // missed deadline turns end into TimedOut.
    while (end == ChildEnd::Exited && waitpid(pid, &status, WNOHANG) == 0)
    {
        if (MillisecondsLeft(deadline) == 0)
            end = ChildEnd::TimedOut;
        else
            usleep(1000);
    }
    if (end != ChildEnd::Exited)
    {
        // A requested end other than Exited, or a missed deadline, kills and reaps the child and
        // reports that end with code 0.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return {end, 0};
    }
    if (WIFEXITED(status))
        return {ChildEnd::Exited, WEXITSTATUS(status)};
    return {ChildEnd::Signalled, WTERMSIG(status)};
}

namespace
{
[[noreturn]] void EndOnMemoryLimit()
{
    // _Exit ends the process at once, running no destructors or atexit handlers, which could
    // themselves allocate.
    std::_Exit(kMemoryLimitExitCode);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator reports running out itself, before any handler could run.
void EndOnSanitizerMemoryReport(const char* report)
{
    if (std::strstr(report, "out of memory") || std::strstr(report, "allocation-size-too-big"))
        EndOnMemoryLimit();
}
#endif
} // namespace

void EndThisProcessOnRefusedAllocation()
{
    // A new handler that never returns makes operator new end the process instead of throwing
    // std::bad_alloc, so no catch can hide the refusal.
    std::set_new_handler(EndOnMemoryLimit);
#if defined(__SANITIZE_ADDRESS__)
    __asan_set_error_report_callback(EndOnSanitizerMemoryReport);
#endif
}

bool LimitThisProcess(std::size_t bytes, int cpuSeconds)
{
    // Both limits count from current use. With 200 MB in use and bytes of 100 MB, the address
    // space is capped at 300 MB. With 5.3 CPU seconds used (counted as 6) and cpuSeconds of 10,
    // the CPU limit becomes 16. The CPU limit is tried only after the memory limit succeeds.
    return SetSoftLimit(RLIMIT_AS, AddressSpaceInUse() + bytes) &&
           SetSoftLimit(RLIMIT_CPU, CpuSecondsUsed() + static_cast<rlim_t>(cpuSeconds));
}

std::string ExecutablePath()
{
    std::error_code error;
    // read_symlink reports failure through error instead of throwing, so a failure gives an empty
    // path.
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}
}
