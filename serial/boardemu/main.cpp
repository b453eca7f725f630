// boardemu: the programmer board in software, on a pseudo-terminal. Prints the terminal's path; point a program
// at it with KIVO_COM1=<path> (or the port number com.dat names).
#include "PtyBoardHost.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <signal.h>
#include <string>

namespace {

// Takes the stream from the caller: --help prints on standard output, a bad option on standard
// error.
void usage(std::ostream& out)
{
    out << "usage: boardemu [options]\n"
           "The programmer board on a pseudo-terminal: prints its path; set KIVO_COM1 (or the port com.dat\n"
           "names) to it or to --link. Every command is logged on standard error. Ends on Ctrl+C.\n"
           "  --link PATH              make PATH a symbolic link to the terminal while running\n"
           "  --quiet                  log nothing\n"
           "  --silent                 answer nothing\n"
           "  --x-reply N              answer the N-th command with X (a serial data error)\n"
           "  --pieces N               write replies N characters at a time\n"
           "  --piece-delay MS         pause between those pieces\n"
           "  --delay MS               pause before every reply\n"
           "  --refuse-write HEXADDR   refuse the program word (or loader line) write there\n"
           "  --refuse-data HEXADDR    refuse the data byte write there\n"
           "  --verify-mismatch HEXADDR  read the word there back with bit 0 flipped\n"
           "  --not-blank              the chip holds a word at address 0\n"
           "  --no-ack                 two-wire serial EEPROM reads are not acknowledged\n"
           "  --calibration HEXWORD    the chip has this calibration word\n"
           "  --analog HEXBYTE         the converter reading in analog mode (default 80)\n"
           "  --inputs HEXA,HEXB       levels on the port pins the board drives\n";
}

// Accepts text only if strtol uses all of it, so "12x" is refused. Empty text needs its own test,
// because there the end pointer also stands on the closing zero.
std::optional<int> number(const char* text, int base)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    if (!text[0] || *end) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

// Reads the options, blocks the ending signals, sets up the board, starts the host and then sleeps
// until a signal comes. The exit code is 0 after help or a normal end, 1 when the terminal or the
// link cannot be made, and 2 for a bad option.
int main(int argc, char** argv)
{
    boardemu::BoardFaults faults;
    std::string link;
    bool quiet = false;
    bool notBlank = false;
    std::optional<int> calibration;
    std::optional<int> analog;
    std::optional<int> inputA;
    std::optional<int> inputB;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // see it as an option. With no argument left it gives nullopt.
        const auto value = [&](int base) -> std::optional<int> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return number(argv[++i], base);
        };
        // Starts as a valid 0, so options without a value pass the check below; those with a value
        // overwrite it, and nullopt there ends the program.
        std::optional<int> parsed = 0;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        // Without a path after it, --link fails this test, falls through to the last branch and is
        // reported as bad. The same goes for --inputs.
        if (arg == "--link" && i + 1 < argc) {
            link = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--silent") {
            faults.silent = true;
        } else if (arg == "--not-blank") {
            notBlank = true;
        } else if (arg == "--no-ack") {
            faults.noAcknowledge = true;
        } else if (arg == "--x-reply") {
            faults.xReplyAtCommand = parsed = value(10);
        } else if (arg == "--pieces") {
            // The field is a plain number, so a failed parse stores 0 here, but parsed stays empty
            // and the program ends before the 0 is used.
            faults.pieceSize = (parsed = value(10)).value_or(0);
        } else if (arg == "--piece-delay") {
            faults.pieceDelayMs = (parsed = value(10)).value_or(0);
        } else if (arg == "--delay") {
            faults.replyDelayMs = (parsed = value(10)).value_or(0);
        } else if (arg == "--refuse-write") {
            faults.refuseWriteAt = parsed = value(16);
        } else if (arg == "--refuse-data") {
            faults.refuseDataWriteAt = parsed = value(16);
        } else if (arg == "--verify-mismatch") {
            faults.verifyMismatchAt = parsed = value(16);
        } else if (arg == "--calibration") {
            calibration = parsed = value(16);
        } else if (arg == "--analog") {
            analog = parsed = value(16);
        } else if (arg == "--inputs" && i + 1 < argc) {
            const std::string pair = argv[++i];
            const auto comma = pair.find(',');
            // "1F,80" gives 0x1F for port A and 0x80 for port B. Without a comma the whole text
            // goes to inputA and inputB stays empty, which fails the check that follows.
            inputA = number(pair.substr(0, comma).c_str(), 16);
            inputB = comma == std::string::npos ? std::nullopt : number(pair.substr(comma + 1).c_str(), 16);
            parsed = inputA && inputB ? parsed : std::nullopt;
        } else {
            parsed = std::nullopt;
        }
        if (!parsed) {
            std::cerr << "boardemu: bad option or value: " << arg << '\n';
            usage(std::cerr);
            return 2;
        }
    }

    // Taken by sigwait below; blocked before the host's thread starts, so that thread inherits the mask.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    // A signal that comes between here and sigwait stays pending and is taken there, so an early
    // Ctrl+C still ends the program in order.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    boardemu::PtyBoardHost host(faults);
    // Done before start(), so the first command from the line already meets the chip and inputs as
    // configured.
    host.withBoard([&](boardemu::ProgrammerBoard& board) {
        if (notBlank) {
            board.chip().program[0] = 0x0000;
        }
        if (calibration) {
            board.chip().calibration = static_cast<std::uint16_t>(*calibration);
        }
        if (analog) {
            board.setAnalogValue(static_cast<std::uint8_t>(*analog));
        }
        if (inputA && inputB) {
            // The 0xFF marks all eight port B pins as driven, so pull-ups no longer show in what
            // the board reads.
            board.setPinInputs(static_cast<std::uint8_t>(*inputA), static_cast<std::uint8_t>(*inputB), 0xFF);
        }
    });
    if (!quiet) {
        // Runs on the host's thread. The log goes to standard error, which leaves the path alone
        // on standard output; the arrow is left out when there was no reply.
        host.setOnCommand([](const std::string& command, const std::string& reply) {
            std::cerr << command << (reply.empty() ? "" : " -> " + reply) << std::endl;
        });
    }
    if (!host.start()) {
        std::cerr << "boardemu: no pseudo-terminal: " << std::strerror(errno) << '\n';
        return 1;
    }
    // endl flushes, so a script reading this through a pipe gets the path at once.
    std::cout << host.slavePath() << std::endl;

    if (!link.empty()) {
        std::error_code error;
        // Only an old symbolic link is replaced. An ordinary file of that name is kept;
        // create_symlink then fails and its error is reported below.
        if (std::filesystem::is_symlink(link, error)) {
            std::filesystem::remove(link, error);
        }
        std::filesystem::create_symlink(host.slavePath(), link, error);
        if (error) {
            std::cerr << "boardemu: cannot make " << link << ": " << error.message() << '\n';
            // Leaving main destroys the host, and its destructor stops the thread and closes the
            // terminal.
            return 1;
        }
    }

    int received = 0;
    // The main thread rests here while the host's thread answers the line; which signal came makes
    // no difference.
    sigwait(&endSignals, &received);
    host.stop();
    // A board started later with the same link has taken it over; that link stays.
    std::error_code error;
    // The host still knows its path after stop(). If the link cannot be read, read_symlink gives
    // an empty path, which does not match, and nothing is removed.
    if (!link.empty() && std::filesystem::read_symlink(link, error) == host.slavePath()) {
        std::filesystem::remove(link, error);
    }
    return 0;
}
