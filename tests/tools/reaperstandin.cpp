// Stands in for orbik-reaper in the test of tools/run.sh (tst_runscript.sh)
// and forces the timing that could lose the program's status: what the
// reaper writes lands while the script is in the middle of a read, between
// the read and its check of whether the process (or the reaper) is gone.
// The file it holds is a FIFO while the script reads it: the read cannot
// end before this stand-in lets it, and the file the script reads next
// holds what the reaper writes.
//   reaperstandin STATUSFILE PROGRAM [ARGUMENTS...]
// For one program that does not start itself again. REAPER_STANDIN_HOLDS
// says which read:
//   status  the status file. Once the program has ended, while it is still a
//           zombie, the status file is a FIFO; with the script's read of it
//           under way, the line goes to the file in its place and the
//           program is reaped, and only then does the read end, empty.
//   id      the id file. It is a FIFO before the program starts; with the
//           script's read of it under way, the program runs and ends, its
//           id and status go to the files, and this stand-in ends. Only
//           then does the read end, empty.
// The shell's status goes to the status file as the reaper writes it.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void check(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "reaperstandin: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

// Puts a FIFO at PATH and returns its writing end once a reader has it open.
int holdRead(const char *path)
{
    check(::mkfifo(path, 0600) == 0, "mkfifo");
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    check(fd >= 0, "open the FIFO");
    return fd;
}

// Writes LINE to a new file that takes PATH's place (the FIFO the reader
// still has open stays the reader's).
void replace(const char *path, const std::string &line)
{
    const std::string next = std::string(path) + ".next";
    const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    check(fd >= 0, "open");
    check(::write(fd, line.data(), line.size()) == ssize_t(line.size()), "write");
    ::close(fd);
    check(::rename(next.c_str(), path) == 0, "rename");
}

pid_t start(char **argv)
{
    const pid_t program = ::fork();
    check(program >= 0, "fork");
    if (program == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        ::execvp(argv[0], argv);
        std::fprintf(stderr, "reaperstandin: %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    return program;
}

// Waits for the program to end and leaves it a zombie.
std::string ended(pid_t program)
{
    siginfo_t info = {};
    while (::waitid(P_PID, id_t(program), &info, WEXITED | WNOWAIT) != 0)
        check(errno == EINTR, "waitid");
    const int status = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
    return std::to_string(program) + ' ' + std::to_string(status) + '\n';
}

void reap(pid_t program)
{
    while (::waitpid(program, nullptr, 0) < 0)
        check(errno == EINTR, "waitpid");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: reaperstandin STATUSFILE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char *statusFile = argv[1];
    const char *idFile = std::getenv("ORBIK_RELAUNCH_PID_FILE");
    const char *holds = std::getenv("REAPER_STANDIN_HOLDS");
    check(idFile && holds, "ORBIK_RELAUNCH_PID_FILE and REAPER_STANDIN_HOLDS");
    // As the reaper: the script's Ctrl+C and hangup are the program's.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);

    if (std::strcmp(holds, "status") == 0) {
        const pid_t program = start(argv + 2);
        replace(idFile, std::to_string(program) + '\n');
        const std::string line = ended(program);
        const int reading = holdRead(statusFile);
        replace(statusFile, line);
        reap(program);
        ::close(reading);
        return 0;
    }
    check(std::strcmp(holds, "id") == 0, "REAPER_STANDIN_HOLDS is status or id");
    const int reading = holdRead(idFile);
    const pid_t program = start(argv + 2);
    const std::string line = ended(program);
    replace(statusFile, line);
    replace(idFile, std::to_string(program) + '\n');
    reap(program);
    // The read ends once this stand-in has: a child keeps the FIFO open
    // until then, and learns of the end from a pipe only this stand-in
    // writes to, which its exit closes.
    int ending[2];
    check(::pipe(ending) == 0, "pipe");
    const pid_t keeper = ::fork();
    check(keeper >= 0, "fork");
    if (keeper > 0)
        return 0;
    ::close(ending[1]);
    char byte;
    while (::read(ending[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(reading);
    return 0;
}
