// Starts the program for tools/run.sh and stays the parent of every process
// it starts detached, a restart after a language, font or scale change
// among them: without a child subreaper such a process ends under init,
// and nobody the script can ask learns how it ended.
//   orbik-reaper STATUSFILE PROGRAM [ARGUMENTS...]
// The program's own id goes first to the file ORBIK_RELAUNCH_PID_FILE names,
// before the program runs: every restart appends its new process's id
// there, and none can come before the first. Each process that ends gets a
// line "PID STATUS" in STATUSFILE (the shell's status: the exit code, or 128
// plus the signal), written before it is reaped: once the process is gone,
// its line is there. Ends when no child is left.
//
// It shares the terminal's process group with the program and outlives it:
// a Ctrl+C or a hangup does not end it. The program gets the terminal's
// Ctrl+C, and a hangup comes to it from the script, as a SIGTERM.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

bool writeLine(const char *path, int flags, const std::string &line)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, 0600);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::close(fd);
    return whole;
}

int shellStatus(const siginfo_t &info)
{
    return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

// The test of tools/run.sh builds this file a second time with a delay
// before the first program's id is written; the shipped reaper has none.
void holdIdInTestBuild()
{
#ifdef ORBIK_REAPER_ID_DELAY
    if (const char *ms = std::getenv("REAPER_ID_DELAY_MS")) {
        const long delay = std::atol(ms);
        timespec left = {delay / 1000, (delay % 1000) * 1000000};
        while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
#endif
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: orbik-reaper STATUSFILE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char *statusFile = argv[1];
    const char *idFile = std::getenv("ORBIK_RELAUNCH_PID_FILE");
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("orbik-reaper: PR_SET_CHILD_SUBREAPER");
        return 1;
    }
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    const pid_t program = ::fork();
    if (program < 0) {
        std::perror("orbik-reaper: fork");
        return 1;
    }
    if (program == 0) {
        // The process writes its own id and only then becomes the program.
        holdIdInTestBuild();
        if (idFile && !writeLine(idFile, O_TRUNC, std::to_string(::getpid()) + '\n'))
            std::fprintf(stderr, "orbik-reaper: could not write %s\n", idFile);
        // A shell starts a command in the background with Ctrl+C ignored:
        // the program gets it back. Hangups stay ignored (see above).
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        ::execvp(argv[2], argv + 2);
        std::fprintf(stderr, "orbik-reaper: %s: %s\n", argv[2], std::strerror(errno));
        ::_exit(127);
    }
    for (;;) {
        siginfo_t info = {};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) {
            if (errno == EINTR)
                continue;
            return errno == ECHILD ? 0 : 1;
        }
        writeLine(statusFile, O_APPEND,
                  std::to_string(info.si_pid) + ' ' + std::to_string(shellStatus(info)) + '\n');
        while (::waitpid(info.si_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}
