/*
 * Starts the boardemu executable as a child process and checks what its user meets: the printed
 * path, the link, the replies, the exit code. BoardProgram holds the child and a pipe to its
 * standard input and from its standard output. A test first reads the path from that output, then
 * opens the terminal through the serial component or as a plain descriptor, and may type control
 * commands into the input pipe. SIGTERM must lead to exit code 0, while refused options must end
 * the child with 2 before it prints a path.
 */
#include "platform/testing/TempFolder.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Declared outside the namespaces, since inside one it would name a different variable. The child
// gets this process's environment through it.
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
    // Two steps up from the executable: /b/tests/run gives /b, and so /b/bin.
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin").string();
}

// The boardemu program as a user starts it: it prints its terminal, makes the link it is given and answers there.
class BoardProgram {
public:
    explicit BoardProgram(const std::vector<std::string>& args)
    {
        const std::string program = programFolder() + "/boardemu";
        int out[2];
        int in[2];
        // Close-on-exec keeps the pipe ends out of the child apart from the two copies made below,
        // which do not carry the flag. A child holding the writing end of its own standard input
        // would never see that input end.
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        // These pointers lead into the strings of all, which must stay alive and unchanged until
        // the spawn has returned. The list ends with a null pointer, as posix_spawn expects.
        std::vector<char*> argv;
        for (auto& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        m_program = program;
        // The error comes back as the return value and not in errno, so it is kept for why().
        m_spawnError = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        if (m_spawnError != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(in[0]);
        // With the child's ends closed in this process, the end of the child closes the last
        // writing end of its output, and firstLine sees end of file instead of waiting out its
        // time.
        m_out = out[0];
        m_in = in[1];
    }

    ~BoardProgram()
    {
        // Catches a test that failed before it ended the program. A child already collected by
        // exitCode has left -1 here, so its number, which the system may have given to another
        // process, is not killed.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        for (const int fd : {m_out, m_in}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    // A line on the board's standard input, as a person types it.
    void control(const std::string& line)
    {
        // The newline is what makes the board run the command; without it the text would wait for
        // more.
        const std::string text = line + "\n";
        [[maybe_unused]] const auto written = ::write(m_in, text.data(), text.size());
    }

    // The exit code once the program has ended by itself within the wait; -1 otherwise.
    int exitCode(int timeoutMs)
    {
        // Looks every 20 ms, the first time at once: a wait of 2000 makes up to 101 tries.
        for (int waited = 0; waited <= timeoutMs; waited += 20) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                // The process is collected now, so the destructor must not signal or wait for it
                // again.
                m_pid = -1;
                // Death by a signal gives -1 too, so stop() does not take a program killed by
                // SIGTERM for one that ended in order.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(20000);
        }
        return -1;
    }

    // The first line the program prints, waiting at most timeoutMs.
    std::string firstLine(int timeoutMs)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Polls in slices of at most 100 ms so that the deadline is checked even when nothing
        // comes.
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd in{m_out, POLLIN, 0};
            if (::poll(&in, 1, 100) > 0) {
                char buffer[256];
                const ssize_t n = ::read(m_out, buffer, sizeof buffer);
                if (n <= 0) {
                    // End of file: the program has ended, and the caller gets what there was. For
                    // refused options that is an empty text, since the usage then goes to standard
                    // error.
                    break;
                }
                line.append(buffer, static_cast<std::size_t>(n));
            }
        }
        // Without a newline find gives npos and the whole text is returned; anything read beyond
        // the first line is dropped.
        return line.substr(0, line.find('\n'));
    }

    // Ends the program and reports whether it exited by itself within the wait.
    bool stop()
    {
        ::kill(m_pid, SIGTERM);
        return exitCode(2000) == 0;
    }

    // To be checked before stop() or exitCode(): for kill and waitpid a process number of -1 does
    // not mean a single child.
    bool started() const { return m_pid > 0; }
    std::string why() const { return m_program + ": " + std::strerror(m_spawnError); }

private:
    std::string m_program;
    int m_spawnError = 0;
    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
};

TEST(BoardProgram, PrintsItsTerminalMakesTheLinkAndAnswers)
{
    platform::testing::TempFolder folder;
    const auto link = folder.file("board");
    BoardProgram program({"--link", link.string(), "--quiet", "--analog", "C3"});
    ASSERT_TRUE(program.started()) << program.why();
    const std::string path = program.firstLine(5000);
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    // The program prints its path first and makes the link afterwards, so having the path does not
    // mean the link is there yet.
    ASSERT_TRUE(serial::testing::pumpUntil(
        EventQueue::userInterface(), [&] { return std::filesystem::is_symlink(link); }, 3000));
    EXPECT_EQ(std::filesystem::read_symlink(link), path);

    serial::testing::PortEnvironment env(1, link.string());
    EventQueue queue;
    TSerial port(queue, std::make_shared<RecordingLineDriver>());
    port.SetBaudrate(19200);
    port.SetDataBits(d8bit);
    std::string received;
    port.OnRxData = [&](TSerial& s) {
        char ch = 0;
        while (s.ReceiveChar(ch) == 1) {
            received += ch;
        }
    };
    port.SetPortOpen(true);
    ASSERT_TRUE(port.PortOpen());
    // Three commands in one burst: A answers G, R answers the two digits C3 given with --analog,
    // and Q answers Q, four characters together.
    port.SendString("ARQ");
    EXPECT_TRUE(serial::testing::pumpUntil(queue, [&] { return received.size() >= 4; }));
    EXPECT_EQ(received, "GC3Q");
    port.SetPortOpen(false);

    EXPECT_TRUE(program.stop());
    // symlink_status looks at the link itself. A plain exists would follow it, and a link left
    // pointing to a vanished terminal would seem to be gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << "the link stays behind";
}

TEST(BoardProgram, RefusesUnknownOptionsAndValuesOutOfRange)
{
    // Most values lie just outside a limit, such as 1FF above FF or 4000 above 3FFF. The two
    // --inputs cases get through the option parser and are refused when the board is set up, still
    // before a path is printed.
    const std::vector<std::vector<std::string>> refused{
        {"--frobnicate"},
        {"--analog", "1FF"},
        {"--analog", "-1"},
        {"--inputs", "20,00"},
        {"--inputs", "00,100"},
        {"--calibration", "4000"},
        {"--pieces", "0"},
        {"--x-reply", "0"},
        {"--silent-from", "x"},
        {"--baud", "1234"},
        {"--mismatch-level", "mid"},
        {"--refuse-write", "2000"},
        {"--data-mismatch", "1000"},
        {"--delay"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args.back() : ""));
        BoardProgram program(args);
        ASSERT_TRUE(program.started()) << program.why();
        EXPECT_EQ(program.firstLine(3000), "");
        EXPECT_EQ(program.exitCode(3000), 2);
    }
}

// A port opened as the programs open theirs, without the component: the test decides when to read.
int openRawPort(const std::string& path)
{
    // Nonblocking, so that a write into a full terminal returns instead of hanging the test;
    // O_NOCTTY keeps the terminal from becoming the test's controlling one.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // Raw mode turns off echo and line editing; otherwise replies would be held back for a newline
    // and echoed to the board as if they were commands.
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B19200);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

std::string exchange(int fd, const std::string& command, std::size_t replyLength)
{
    [[maybe_unused]] const auto written = ::write(fd, command.data(), command.size());
    std::string reply;
    // At most 100 rounds of 20 ms, about two seconds of silence, before a short reply is returned
    // as it is.
    for (int i = 0; i < 100 && reply.size() < replyLength; ++i) {
        pollfd in{fd, POLLIN, 0};
        if (::poll(&in, 1, 20) > 0) {
            char buffer[64];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A failed read counts as nothing; -1 turned into a size would ask for an enormous
            // append.
            reply.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
    }
    return reply;
}

TEST(BoardProgram, StandardInputPressesButtonsAndResetsTheBoard)
{
    BoardProgram program({"--quiet"});
    ASSERT_TRUE(program.started()) << program.why();
    const int port = openRawPort(program.firstLine(5000));
    ASSERT_GE(port, 0);
    EXPECT_EQ(exchange(port, "S", 1), "S");
    EXPECT_EQ(exchange(port, "RP", 4), "0000");
    program.control("pin RB0 1");
    program.control("pin RA4 1");
    ::usleep(100000);
    // Two hexadecimal digits for port A, then two for port B: RA4 is bit 4, giving 10, and RB0 is
    // bit 0, giving 01.
    EXPECT_EQ(exchange(port, "RP", 4), "1001") << "the button on RB0 and the level on RA4";
    program.control("inputs 00,00");
    program.control("reset");
    ::usleep(100000);
    EXPECT_EQ(exchange(port, "W1AA", 1), "X") << "after the reset the board is idle, where W means nothing";
    ::usleep(200000);
    // The 200 ms before this end the burst that began with the unreadable W. Until the line has
    // been quiet the board drops what follows, and an A sent too soon would be lost with it.
    program.control("analog 3C");
    ::usleep(100000);
    EXPECT_EQ(exchange(port, "A", 1), "G");
    EXPECT_EQ(exchange(port, "R", 2), "3C");
    ::close(port);
    EXPECT_TRUE(program.stop());
}

TEST(BoardProgram, EndsOnSigtermWhileTheProgramOnTheLineHasStoppedReading)
{
    BoardProgram program({"--quiet"});
    ASSERT_TRUE(program.started()) << program.why();
    const int port = openRawPort(program.firstLine(5000));
    ASSERT_GE(port, 0);
    ASSERT_EQ(exchange(port, "S", 1), "S");
    // Thousands of pin reads whose replies nobody takes: the board's writes fill the terminal and block.
    std::string reads;
    // 16,000 bytes of commands, each pair asking for four characters, so 64,000 / 2 = 32,000
    // characters of replies if all were answered.
    for (int i = 0; i < 8000; ++i) {
        reads += "RP";
    }
    std::size_t sent = 0;
    for (int i = 0; i < 200 && sent < reads.size(); ++i) {
        // Once the terminal is full the write fails and is tried again after 5 ms, for 200 rounds
        // at most. How much got through is not checked, because a board blocked on its replies may
        // stop taking commands.
        const ssize_t n = ::write(port, reads.data() + sent, reads.size() - sent);
        sent += static_cast<std::size_t>(std::max<ssize_t>(n, 0));
        ::usleep(5000);
    }
    // The port stays open and unread until the program has ended, since closing it first would
    // free the blocked writes and the stop would no longer be put to the test.
    EXPECT_TRUE(program.stop());
    ::close(port);
}

} // namespace
} // namespace serial
