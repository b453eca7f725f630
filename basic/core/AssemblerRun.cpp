/*
 * Starts a child process with its output and error joined in one pipe, collects everything it
 * writes, and then waits for its exit status. The call blocks until the child is done. If the pipe
 * or the start fails, the result comes back with started still false.
 */
#include "AssemblerRun.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kivolingo {

AssemblerRun runAssembler(const std::string& assembler, const std::filesystem::path& source)
{
    AssemblerRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order added, so the pipe must be copied to both
    // outputs before its original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const std::string folder = source.parent_path().empty() ? "." : source.parent_path().string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const std::string fileName = source.filename().string();
    std::string program = assembler;
    std::string argument = fileName;
    // argv wants writable char pointers, hence the two local string copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = ::posix_spawn(&child, assembler.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failure != 0) {
        ::close(pipeEnds[0]);
        return run;
    }
    run.started = true;
    char buffer[4096];
    ssize_t got = 0;
    // Reads until end of file, which comes only once every write end is closed, including the
    // parent's copy closed above. Reading before waiting also matters: a child that fills the pipe
    // would block, and waitpid() would never return. EINTR just repeats the read.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            run.output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and is reported as -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kivolingo
