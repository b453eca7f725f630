#pragma once

#include "BoardFaults.h"
#include "ChipModel.h"
#include "DebugBridge.h"
#include "SocketChip.h"
#include "lib/boardlink/BoardCommands.h"
#include "lib/boardlink/DeviceHeader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boardemu {

// The programmer board's firmware in software: port mirroring, analog mode, the programming dialogue for each
// device kind, the firmware loader and the debug session with the monitor on the socket's chip. Bytes come in as
// the line brings them; a command is complete when its context says so (the mode, then its first letters), and
// each complete command may give one reply. A debug command's reply comes later, from runChip().
class ProgrammerBoard {
public:
    enum class Mode { Idle, Mirror, Analog, Programming, Loader, Debug };

    explicit ProgrammerBoard(BoardFaults faults = {});

    // A partial command does not outlive this much quiet on the line, and the rest of a burst after a byte the
    // board cannot parse is dropped up to such a pause.
    static constexpr int kQuietMs = 100;

    // The replies to the commands that these bytes complete, in order (a command without a reply gives none).
    // Bytes given in one call, or in calls without endBurst() between them, are one burst.
    std::vector<std::string> receive(std::string_view bytes);
    // The line has been quiet for kQuietMs: a partial command is dropped, except that a letter alone which is a
    // command of the idle board (S, A, L, Q, U) is taken as that command from the idle state, so a program that
    // opens with it reaches a board left in another mode. Gives that command's reply, if any.
    std::vector<std::string> endBurst();
    // The board's reset button: idle, converter off, the mirror chip at its reset state, the socket's chip
    // restarted through its reset line (it keeps its contents).
    void reset();
    // Runs the socket's chip for this many instruction cycles (microseconds at its 4 MHz); gives the debug replies
    // that became due.
    std::vector<std::string> runChip(std::uint64_t cycles);
    bool chipRunning() const { return m_socket.running(); }
    // The socket's chip stops; what its program wrote into its data EEPROM stays in chip().
    void powerOff();
    SocketChip& socket() { return m_socket; }
    // The same replies joined, for tests.
    std::string exchange(std::string_view bytes);

    Mode mode() const { return m_mode; }
    ChipModel& chip() { return m_chip; }
    BoardFaults& faults() { return m_faults; }
    const boardlink::DeviceHeader& header() const { return m_header; }
    // Every complete command as received; an unknown one with "?" in front.
    const std::vector<std::string>& log() const { return m_log; }

    // Levels that the board's own circuit puts on input pins; PORTB inputs not in bDriven follow the pull-ups.
    void setPinInputs(std::uint8_t a, std::uint8_t b, std::uint8_t bDriven);
    std::uint8_t inputA() const { return m_inputA; }
    std::uint8_t inputB() const { return m_inputB; }
    std::uint8_t drivenB() const { return m_drivenB; }
    void setAnalogValue(std::uint8_t value) { m_analogValue = value; }
    std::uint8_t analogValue() const { return m_analogValue; }
    bool analogPower() const { return m_analogPower; }
    std::uint8_t latchA() const { return m_latchA; }
    std::uint8_t latchB() const { return m_latchB; }
    std::uint8_t trisA() const { return m_trisA; }
    std::uint8_t trisB() const { return m_trisB; }
    bool pullUps() const { return m_pullUps; }

    // What the loader wrote into the board's processor.
    const std::vector<std::uint16_t>& loadedFirmware() const { return m_firmware; }
    std::optional<std::uint16_t> loadedConfig() const { return m_firmwareConfig; }

private:
    static inline const std::string kYes{boardlink::command::kAccepted};
    static inline const std::string kNo{boardlink::command::kRefused};
    static inline const std::string kDataError{boardlink::command::kSerialError}; // the board saw a data error

    // 0: more bytes needed; n: the command is the first n bytes; -1: no command starts so.
    int commandLength(std::string_view pending) const;
    int idleLength(std::string_view p) const;
    int programmingLength(std::string_view p) const;
    std::string execute(const std::string& command);
    std::string executeIdle(const std::string& c);
    std::string executeMirror(const std::string& c);
    std::string enterAnalog();
    std::string executeAnalog(const std::string& c);
    std::string executeProgramming(const std::string& c);
    std::string executeSerialEeprom(const std::string& c);
    std::string executeFiveX(const std::string& c);
    std::string executeLoader(const std::string& c);
    std::string executeDebug(const std::string& c);
    void setMode(Mode next);
    void powerOnChip();
    bool silencedNow() const;
    std::string openSession(const std::string& c);
    std::string pins() const;
    std::string finish(int length);
    bool mismatchNow() const;
    void resetMirrorChip();

    std::uint16_t lineWord(std::uint16_t word) const;
    int chipWord(int lineValue) const;
    std::uint16_t readWord(int address) const;
    std::uint16_t readConfig() const;
    bool writeWord(int address, int value);
    char blankLetter() const;
    bool programBlank() const;
    std::string readNext();

    BoardFaults m_faults;
    ChipModel m_chip;
    SocketChip m_socket;
    DebugBridge m_debug{m_socket};
    Mode m_mode = Mode::Idle;
    std::string m_pending;
    bool m_discarding = false;
    char m_verifyLevel = 'N'; // the letter of the last "V" command: U(pper), L(ower) or N(ormal)
    std::vector<std::string> m_log;
    int m_commands = 0;

    boardlink::DeviceHeader m_header;
    int m_wordAddress = 0;
    int m_dataAddress = 0;

    std::uint8_t m_latchA = 0;
    std::uint8_t m_latchB = 0;
    std::uint8_t m_trisA = 0x1F;
    std::uint8_t m_trisB = 0xFF;
    bool m_pullUps = false;
    std::uint8_t m_inputA = 0;
    std::uint8_t m_inputB = 0;
    std::uint8_t m_drivenB = 0;
    bool m_analogPower = false;
    std::uint8_t m_analogValue = 0x80;

    std::vector<std::uint16_t> m_firmware;
    std::optional<std::uint16_t> m_firmwareConfig;
};

std::string hexDigits(int value, int count);
// The bytes as they are where they are printable letters, others as <hh>: debug commands carry raw bytes.
std::string printableBytes(std::string_view bytes);

} // namespace boardemu
