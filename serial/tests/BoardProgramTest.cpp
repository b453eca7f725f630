/*
 * Starts the boardemu executable as a child process and checks it from outside, through its
 * standard output, the link it makes, its replies on the terminal and its exit status.
 * BoardProgram spawns the child with its output led into a pipe, firstLine() reads that pipe, and
 * stop() or the destructor ends and reaps the child. Each test asserts started() first, since the
 * other calls need a live child and an open pipe.
 */
#include "SerialTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child the
// environment of the tests.
extern char** environ;

namespace serial {
namespace {

// The programs sit in bin/ beside the tests' own folder when the environment does not say where.
std::string programFolder()
{
    // A variable that is set but empty counts as not set.
    if (const char* bin = std::getenv("KIVO_BIN_DIR"); bin && *bin) {
        return bin;
    }
    // For a test binary /b/tests/t the two parent_path() steps give /b, so the result is /b/bin.
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin").string();
}

// The boardemu program as a user starts it: it prints its terminal, makes the link it is given and answers there.
class BoardProgram {
public:
    explicit BoardProgram(const std::vector<std::string>& args)
    {
        const std::string program = programFolder() + "/boardemu";
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers are taken only once the vector is complete, because a later insertion could
        // move the strings and leave argv dangling.
        for (auto& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        m_program = program;
        // posix_spawn returns its error number instead of setting errno, so the result is kept for
        // why().
        m_spawnError = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        if (m_spawnError != 0) {
            m_pid = -1;
        }
        // The parent's write end must be closed as well: while it is open the pipe never reports
        // end of file, and firstLine() would sit out its whole wait on a child that exited
        // silently.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }

    ~BoardProgram()
    {
        // stop() resets the pid once it has reaped the child, so a number the system may have
        // reused is never signalled here.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        if (m_out >= 0) {
            ::close(m_out);
        }
    }

    // The first line the program prints, waiting at most timeoutMs.
    std::string firstLine(int timeoutMs)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            // Polling in slices of 100 ms lets the loop recheck the deadline, which can be overrun
            // by about one slice.
            pollfd in{m_out, POLLIN, 0};
            if (::poll(&in, 1, 100) > 0) {
                char buffer[256];
                const ssize_t n = ::read(m_out, buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                line.append(buffer, static_cast<std::size_t>(n));
            }
        }
        // Without a newline find() gives npos and substr() returns whatever arrived, which is
        // empty if nothing did.
        return line.substr(0, line.find('\n'));
    }

    // Ends the program and reports whether it exited by itself within the wait.
    bool stop()
    {
        ::kill(m_pid, SIGTERM);
        // 100 tries 20 ms apart give the program about two seconds.
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                // A child killed by the signal itself fails WIFEXITED, so true means that it
                // handled SIGTERM and returned 0.
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            ::usleep(20000);
        }
        // The pid is kept, which leaves the destructor to kill and reap the child.
        return false;
    }

    bool started() const { return m_pid > 0; }
    std::string why() const { return m_program + ": " + std::strerror(m_spawnError); }

private:
    std::string m_program;
    int m_spawnError = 0;
    pid_t m_pid = -1;
    int m_out = -1;
};

TEST(BoardProgram, PrintsItsTerminalMakesTheLinkAndAnswers)
{
    platform::testing::TempFolder folder;
    const auto link = folder.file("board");
    BoardProgram program({"--link", link.string(), "--quiet", "--analog", "C3"});
    ASSERT_TRUE(program.started()) << program.why();
    const std::string path = program.firstLine(5000);
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    ASSERT_TRUE(serial::testing::pumpUntil(
        EventQueue::userInterface(), [&] { return std::filesystem::is_symlink(link); }, 3000));
    EXPECT_EQ(std::filesystem::read_symlink(link), path);

    serial::testing::PortEnvironment env(1, link.string());
    EventQueue queue;
    TSerial port(queue, std::make_shared<RecordingLineDriver>());
    port.SetBaudrate(19200);
    port.SetDataBits(d8bit);
    std::string received;
    // One event may stand for several bytes, so the handler reads until nothing is left.
    port.OnRxData = [&](TSerial& s) {
        char ch = 0;
        while (s.ReceiveChar(ch) == 1) {
            received += ch;
        }
    };
    port.SetPortOpen(true);
    ASSERT_TRUE(port.PortOpen());
    port.SendString("ARQ");
    // Waiting for four characters matches the length of the expected reply, whose C3 is the value
    // given with --analog.
    EXPECT_TRUE(serial::testing::pumpUntil(queue, [&] { return received.size() >= 4; }));
    EXPECT_EQ(received, "GC3Q");
    port.SetPortOpen(false);

    EXPECT_TRUE(program.stop());
    // symlink_status() looks at the link itself; a plain exists() would follow it and also report
    // false for a leftover link whose terminal is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << "the link stays behind";
}

TEST(BoardProgram, RefusesAnUnknownOption)
{
    BoardProgram program({"--frobnicate"});
    ASSERT_TRUE(program.started()) << program.why();
    // The empty string means that nothing came before the pipe closed or three seconds passed.
    EXPECT_EQ(program.firstLine(3000), "");
}

} // namespace
} // namespace serial
