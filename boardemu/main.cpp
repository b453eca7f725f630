// boardemu: the programmer board in software, on a pseudo-terminal. Prints the terminal's path; point a program
// at it with KIVO_COM1=<path> (or the port number com.dat names).
#include "boardemu/core/ChipDump.h"
#include "boardemu/core/ControlCommand.h"
#include "boardemu/core/PtyBoardHost.h"
#include "serial/core/TSerial.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// The caller picks the stream: standard output for --help, where the text is the answer, and
// standard error after a refused option, so that a reader of standard output gets no text in place
// of the path. The pause length and the list of control commands are inserted from the code that
// applies them, so those parts cannot drift from it.
void usage(std::ostream& out)
{
    out << "usage: boardemu [options]\n"
           "The programmer board on a pseudo-terminal: prints its path; set KIVO_COM1 (or the port com.dat\n"
           "names) to it or to --link. Every command, and the line rate the program set, is logged on standard\n"
           "error. A partial command is dropped after "
        << boardemu::ProgrammerBoard::kQuietMs
        << " ms of quiet on the line, and after a byte the board\n"
           "cannot read, the rest of that burst (up to such a pause) is dropped. 'U' and a whole \"PH\" header\n"
           "reset it from any mode. Ends on Ctrl+C, SIGTERM or the command quit.\n"
           "A PIC16F84 programmed into its socket runs on the suite's core at 4 MHz, in real time, from the end of\n"
           "programming (and from every reset); its debug monitor's line is RA0 (in) and RA1 (out) at 2400 baud.\n"
           "\"D\" starts a debug session: KivoLingo's console letters then reach the monitor, \"Q\" ends it.\n"
           "  --link PATH              make PATH a symbolic link to the terminal while running\n"
           "  --quiet                  log nothing\n"
           "  --baud RATE              listen at this rate only (the loader: 1200): bytes sent at another rate\n"
           "                           are ignored, as framing errors on a real board\n"
           "  --pace                   send replies one character at a time at the line rate\n"
           "Faults:\n"
           "  --silent                 answer nothing\n"
           "  --silent-from N          answer nothing from the N-th command on (N from 1)\n"
           "  --x-reply N              answer the N-th command with X (a serial data error)\n"
           "  --pieces N               write replies N characters at a time\n"
           "  --piece-delay MS         pause between those pieces\n"
           "  --delay MS               pause before every reply\n"
           "  --refuse-write HEXADDR   refuse the program word (or loader line) write there\n"
           "  --refuse-data HEXADDR    refuse the data byte write there\n"
           "  --refuse-config          refuse every configuration write: F and KWF, and the loader's F\n"
           "  --verify-mismatch HEXADDR  read the program word there back with bit 0 flipped\n"
           "  --data-mismatch HEXADDR  read the data byte there back with bit 0 flipped\n"
           "  --config-mismatch        read the configuration back with bit 0 flipped (C answers N)\n"
           "  --mismatch-level hi|lo   the three mismatches only at that verify level (after VU or VL)\n"
           "  --not-blank              the chip holds a word at address 0\n"
           "  --no-ack                 the two-wire serial EEPROM acknowledges nothing: reads and writes give N\n"
           "Chip and circuit:\n"
           "  --calibration HEXWORD    the chip has this calibration word (0 to 3FFF)\n"
           "  --dump-hex FILE          write the chip in the socket to FILE (INHX8M) when the board ends\n"
           "  --analog HEXBYTE         the converter reading in analog mode (00 to FF, default 80)\n"
           "  --inputs HEXA,HEXB       levels on the port pins the board drives (PORTA 00 to 1F)\n"
           "While it runs, standard input takes these commands, one a line:\n"
        << boardemu::controlHelp();
}

// Reads the whole text as one number within low and high, both included, or gives nothing. With
// base 16 and high FF, "1FF" parses as 511 and is refused; "12x" is refused because strtol stops
// at the x.
std::optional<int> number(const std::string& text, int base, long low, long high)
{
    // strtol turns an empty text into 0 and calls it fully read, so an option whose value is
    // missing would pass wherever 0 is allowed. Nine characters, even hexadecimal ones, fit a
    // 64-bit long, so no overflow has to be looked for.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, base);
    // The signs are tested apart from the range because "-0" and "+5" would otherwise get through.
    if (*end || text[0] == '-' || text[0] == '+' || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// What parse collects. The faults and wire options go to the host's constructor, the chip and
// circuit settings are applied by setUp, and main itself uses link and dumpHex, where empty means
// not asked for. The optional members keep "not given" apart from a given 0, as in --analog 00.
struct Options {
    boardemu::BoardFaults faults;
    boardemu::WireOptions wire;
    std::string link;
    bool quiet = false;
    bool notBlank = false;
    std::optional<int> calibration;
    std::optional<std::string> inputs;
    std::optional<int> analog;
    std::string dumpHex;
};

// Nothing when the arguments are sound; otherwise the exit code (0 after --help).
std::optional<int> parse(int argc, char** argv, Options& o)
{
    constexpr long kMany = 1'000'000;
    constexpr long kLongestPauseMs = 60'000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only a look ahead: i moves when a branch uses the value. After the last argument this is
        // empty, which number refuses.
        const std::string next = i + 1 < argc ? argv[i + 1] : "";
        // Moves past the value whether or not it parses, so a branch may call it once only. A
        // failed parse ends in the error return below, where the position no longer matters.
        const auto take = [&](int base, long low, long high) {
            ++i;
            return number(next, base, low, high);
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            // Returns at once, so arguments after --help are not examined, while a bad one before
            // it has already ended with 2.
            return 0;
        } else if (arg == "--link" && !next.empty()) {
            // A missing or empty path does not enter this branch; it falls through to the last one
            // and is refused like an unknown option.
            o.link = argv[++i];
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--pace") {
            o.wire.paceReplies = true;
        } else if (arg == "--baud") {
            // Two checks: the range, then the list of rates the serial component allows. 1234
            // passes the first and fails the second. The stored optional is tested before it is
            // dereferenced.
            o.wire.requiredBaudrate = take(10, 1, kMany);
            ok = o.wire.requiredBaudrate && serial::isAllowedBaudrate(*o.wire.requiredBaudrate);
        } else if (arg == "--silent") {
            o.faults.silent = true;
        } else if (arg == "--refuse-config") {
            o.faults.refuseConfig = true;
        } else if (arg == "--config-mismatch") {
            o.faults.configMismatch = true;
        } else if (arg == "--not-blank") {
            o.notBlank = true;
        } else if (arg == "--no-ack") {
            o.faults.noAcknowledge = true;
        } else if (arg == "--mismatch-level") {
            ++i;
            ok = next == "hi" || next == "lo";
            // Any word other than hi stores 'L' here, but ok is then false unless the word was lo,
            // and the options are not used.
            o.faults.mismatchLevel = next == "hi" ? 'U' : 'L';
        } else if (arg == "--silent-from") {
            // Stores and tests in one step: the optional is left empty on a bad value, and ok
            // turns false with it. Counting starts at 1, so 0 is refused.
            ok = (o.faults.silentFromCommand = take(10, 1, kMany)).has_value();
        } else if (arg == "--x-reply") {
            ok = (o.faults.xReplyAtCommand = take(10, 1, kMany)).has_value();
        } else if (arg == "--pieces") {
            const auto v = take(10, 1, 64);
            ok = v.has_value();
            // The fallback 0 is only stored together with ok being false; an accepted piece has 1
            // to 64 characters.
            o.faults.pieceSize = v.value_or(0);
        } else if (arg == "--piece-delay" || arg == "--delay") {
            const auto v = take(10, 0, kLongestPauseMs);
            ok = v.has_value();
            (arg == "--delay" ? o.faults.replyDelayMs : o.faults.pieceDelayMs) = v.value_or(0);
        } else if (arg == "--refuse-write") {
            // Addresses count from 0, so the highest one accepted is one below the number of
            // words.
            ok = (o.faults.refuseWriteAt = take(16, 0, boardemu::ChipModel::kProgramWords - 1)).has_value();
        } else if (arg == "--verify-mismatch") {
            ok = (o.faults.verifyMismatchAt = take(16, 0, boardemu::ChipModel::kProgramWords - 1)).has_value();
        } else if (arg == "--refuse-data") {
            ok = (o.faults.refuseDataWriteAt = take(16, 0, boardemu::ChipModel::kDataBytes - 1)).has_value();
        } else if (arg == "--data-mismatch") {
            ok = (o.faults.dataMismatchAt = take(16, 0, boardemu::ChipModel::kDataBytes - 1)).has_value();
        } else if (arg == "--calibration") {
            // 3FFF is the largest value of a 14-bit program word; 4000 is refused.
            ok = (o.calibration = take(16, 0, 0x3FFF)).has_value();
        } else if (arg == "--analog") {
            ok = (o.analog = take(16, 0, 0xFF)).has_value();
        } else if (arg == "--dump-hex" && !next.empty()) {
            ++i;
            o.dumpHex = next;
        } else if (arg == "--inputs") {
            ++i;
            // Kept as text and not checked here: setUp hands it to the control command of the same
            // name, which judges both levels.
            o.inputs = next;
        } else {
            ok = false;
        }
        if (!ok) {
            // next was copied before i moved, so the refused value can still be shown beside its
            // option.
            std::cerr << "boardemu: bad option or value: " << arg << (next.empty() ? "" : " " + next) << '\n';
            usage(std::cerr);
            return 2;
        }
    }
    return std::nullopt;
}

// Sets the board up from the options; false with a message when the circuit options are refused.
bool setUp(boardemu::PtyBoardHost& host, const Options& o)
{
    // The callback reports a refusal through this variable. main calls setUp before it starts the
    // host, so the board has its settings before a program can reach it.
    bool ok = true;
    host.withBoard([&](boardemu::ProgrammerBoard& board) {
        if (o.notBlank) {
            // An erased PIC16F84 word reads 3FFF, so a zero word is enough to make the chip not
            // blank.
            board.chip().program[0] = 0x0000;
        }
        if (o.calibration) {
            board.chip().calibration = static_cast<std::uint16_t>(*o.calibration);
        }
        if (o.analog) {
            board.setAnalogValue(static_cast<std::uint8_t>(*o.analog));
        }
        if (o.inputs) {
            // Goes through the same command a person can type later, so the option and the typed
            // form share one set of checks: --inputs 0A,01 becomes "inputs 0A,01".
            const auto result = boardemu::applyControl(board, "inputs " + *o.inputs);
            if (!result.ok) {
                std::cerr << "boardemu: bad option or value: --inputs " << *o.inputs << ": " << result.message << '\n';
                ok = false;
            }
        }
    });
    return ok;
}

// Runs the control commands of standard input until a signal ends the board or quit is typed.
void serve(boardemu::PtyBoardHost& host, int signals, bool quiet)
{
    bool input = true;
    // Lives outside the loop because a command may arrive split over several reads: "res" and then
    // "et\n" still make one "reset". Text without a newline at the end of input is not run.
    std::string line;
    for (;;) {
        // Built afresh each round. poll skips an entry whose descriptor is -1, so once standard
        // input has ended the loop sleeps until a signal instead of waking endlessly on the closed
        // pipe.
        pollfd fds[2] = {{signals, POLLIN, 0}, {input ? STDIN_FILENO : -1, POLLIN, 0}};
        // After EINTR both revents still hold the zeros set above, so the tests below fall through
        // to another round. Other errors end the board.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        // Looked at before the input, so a signal wins over commands that are waiting. The
        // descriptor is not read, since one signal is enough to end.
        if (fds[0].revents & POLLIN) {
            return;
        }
        // A closed pipe can report POLLHUP without POLLIN; it has to reach the read below, whose 0
        // switches the input off.
        if (!(fds[1].revents & (POLLIN | POLLHUP))) {
            continue;
        }
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input = false; // no terminal or a closed pipe: the board goes on with signals only
            continue;
        }
        // One read may hold several commands, and they run in order. What follows a quit in the
        // same buffer is dropped.
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            boardemu::ControlResult result;
            host.withBoard([&](boardemu::ProgrammerBoard& board) { result = boardemu::applyControl(board, line); });
            line.clear();
            // --quiet hides the confirmations but not the refusals.
            if (!result.ok || !quiet) {
                std::cerr << (result.ok ? "control: " : "boardemu: ") << result.message << std::endl;
            }
            if (result.quit) {
                return;
            }
        }
    }
}

} // namespace

// Exit codes: 2 for refused options or circuit settings, 1 when the terminal, the link or the dump
// cannot be made, 0 after a normal end. The host is configured completely before start, and
// stopped before the chip is dumped.
int main(int argc, char** argv)
{
    Options options;
    if (const auto exitCode = parse(argc, argv, options)) {
        return *exitCode;
    }

    // Taken through a signal descriptor; blocked before the host's thread starts, so that thread inherits the
    // mask. A far end that stopped reading cannot hold the board: the host's writes give way to the stop.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    // Left unblocked, these signals would take their default action and end the process at once,
    // without the dump or the removal of the link. Blocked, they stay pending and make the
    // descriptor below readable.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    const int signals = ::signalfd(-1, &endSignals, SFD_CLOEXEC);
    // Standard input closed while the board writes its log must not end it.
    ::signal(SIGPIPE, SIG_IGN);

    boardemu::PtyBoardHost host(options.faults, options.wire);
    if (!setUp(host, options)) {
        return 2;
    }
    // Set before start so that the first command is logged too. A command without a reply, as with
    // --silent, is logged without the arrow.
    if (!options.quiet) {
        host.setOnCommand([](const std::string& command, const std::string& reply) {
            std::cerr << boardemu::printableBytes(command)
                      << (reply.empty() ? "" : " -> " + boardemu::printableBytes(reply)) << std::endl;
        });
        host.setOnNote([](const std::string& note) { std::cerr << "(" << note << ")" << std::endl; });
    }
    // Tested in this order so that the host is not started when no signal descriptor could be had:
    // serve would then not notice a signal.
    if (signals < 0 || !host.start()) {
        std::cerr << "boardemu: no pseudo-terminal: " << std::strerror(errno) << '\n';
        return 1;
    }
    // The flush matters: into a pipe the output is block-buffered, and a program waiting for the
    // path would see nothing while serve sits in poll.
    std::cout << host.slavePath() << std::endl;

    if (!options.link.empty()) {
        std::error_code error;
        // Only a symbolic link, such as one left by an earlier run, is replaced. An ordinary file
        // under that name stays, and making the link then fails with exit code 1.
        if (std::filesystem::is_symlink(options.link, error)) {
            std::filesystem::remove(options.link, error);
        }
        // This call sets error anew, so a failed removal above shows up here as a path that
        // already exists.
        std::filesystem::create_symlink(host.slavePath(), options.link, error);
        if (error) {
            std::cerr << "boardemu: cannot make " << options.link << ": " << error.message() << '\n';
            return 1;
        }
    }

    serve(host, signals, options.quiet);
    host.stop();
    if (!options.dumpHex.empty()) {
        std::string problem;
        host.withBoard([&](boardemu::ProgrammerBoard& board) {
            board.powerOff(); // what the program wrote into the data EEPROM is dumped too
            problem = boardemu::writeChipHex(board.chip(), board.header(), options.dumpHex);
        });
        if (!problem.empty()) {
            std::cerr << "boardemu: " << problem << '\n';
            return 1;
        }
    }
    // A board started later with the same link has taken it over; that link stays.
    std::error_code error;
    // If the link is gone or is no longer a link, read_symlink gives an empty path, which differs
    // from the terminal's, and nothing is removed.
    if (!options.link.empty() && std::filesystem::read_symlink(options.link, error) == host.slavePath()) {
        std::filesystem::remove(options.link, error);
    }
    return 0;
}
