#pragma once

// The board's modes besides programming (BoardCommands.h), as letters of one command each. The board starts idle; a
// mode command enters a mode, whose own commands the same letters may be again. Every mode also takes the idle
// mode's quit and unlock, and "PH" with a device header, which opens a programming session.
namespace boardlink {

namespace idle {
inline constexpr char kMirror = 'S'; // port mirroring, the socket chip from reset; answered kMirrorReply
inline constexpr char kAnalog = 'A'; // the converter module; answered kAnalogReply
inline constexpr char kLoader = 'L'; // the boot loader's firmware upload; answered "Y"
inline constexpr char kDebug = 'D';  // the debug session with the monitor in the socket chip
inline constexpr char kQuit = 'Q';   // back to idle; answered "Q"
inline constexpr char kUnlock = 'U'; // back to idle from anywhere, without a reply

inline constexpr char kMirrorReply = 'S';
inline constexpr char kAnalogReply = 'G';
} // namespace idle

// The simulators' port mirroring: the board's socket chip takes the simulated chip's port writes and answers
// each with its pins, four hex digits (port A, then port B).
namespace mirror {
inline constexpr char kRestart = 'S'; // the socket chip from reset again; answered "S"
inline constexpr char kWrite = 'W';   // + one of the four registers below + 2 hex digits
inline constexpr const char* kWritePortA = "W0";
inline constexpr const char* kWritePortB = "W1";
inline constexpr const char* kWriteTrisA = "W2";
inline constexpr const char* kWriteTrisB = "W3";
inline constexpr char kPullUps = 'U'; // + OPTION's bit 7, RBPU: "U0" pull-ups on, "U1" off
inline constexpr const char* kPullUpsOn = "U0";
inline constexpr const char* kPullUpsOff = "U1";
inline constexpr char kRead = 'R'; // "RP": the pins alone
inline constexpr const char* kReadPins = "RP";
} // namespace mirror

// The board's analog-to-digital converter as a module on the simulated ports.
namespace analog {
inline constexpr char kPower = 'S'; // "S1" switches the converter on, "S0" off; answered "Y"
inline constexpr const char* kPowerOn = "S1";
inline constexpr const char* kPowerOff = "S0";
inline constexpr char kRead = 'R';  // one conversion: 2 hex digits
inline constexpr char kAgain = 'A'; // answered "G" again, the mode unchanged
} // namespace analog

// The boot loader's firmware upload: each word, then the configuration, each answered "Y" or "N" (refused).
namespace loader {
inline constexpr char kWord = 'P';   // + 4 hex digits: the next firmware word
inline constexpr char kConfig = 'F'; // + 4 hex digits: the firmware's configuration word
inline constexpr char kLoad = 'L';   // answered "Y"
inline constexpr char kVerify = 'V'; // answered "Y"
} // namespace loader

// The debug session: the board passes each command to the monitor in the socket chip and its reports back.
namespace debug {
inline constexpr char kRestart = 'D'; // restarts the chip through its reset line; "D" once the monitor reports
inline constexpr char kStep = 'P';    // one statement; the step number that the next hook reports
inline constexpr char kRun = 'R';     // run; answered "R"
inline constexpr char kBreak = 'B';   // + the step: run to it; answered "B", then 00h at the break point
inline constexpr char kHalt = 'H';    // asks the run to stop; "H" once the monitor answers
inline constexpr char kPause = 'Z';   // asks the run to stop; the step at which it stopped
inline constexpr char kExamine = 'E'; // + the address: the register's value
inline constexpr char kWrite = 'W';   // + the address and the value; answered "W"
} // namespace debug

} // namespace boardlink
