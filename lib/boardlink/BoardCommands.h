#pragma once

// The texts of the programming dialogue with the programmer board. The PC sends one command and waits for its reply
// before the next; the letters mean other things in the simulators' port-mirroring dialogue.
namespace boardlink::command {

inline constexpr const char* kOpen = "PH";         // + DeviceHeader + suffix: opens every exchange
inline constexpr const char* kSuffixVerify = "J1"; // opening suffixes
inline constexpr const char* kSuffixProgram = "J1T1";
inline constexpr const char* kSuffixBlankCheck = "J1T1B";
inline constexpr const char* kSuffixWrite = "W"; // mode-1 program: first "W", then "J1T1"
inline constexpr const char* kWriteWord = "G";   // + 4 hex digits; "Y"
inline constexpr const char* kSetAddress = "A";  // + 4 hex digits; "Y"
inline constexpr const char* kVerifyWord = "I";  // 4 hex digits
inline constexpr const char* kReadWord = "R";    // 4 hex digits, or "K" + address + word of a blank run
inline constexpr const char* kEndPass = "X";     // also the go-on after a blank check
inline constexpr const char* kWriteData = "EW";  // + 2 hex digits; "Y"
inline constexpr const char* kReadData = "ER";   // 2 hex digits
inline constexpr const char* kReadConfig = "Z";  // 14-bit parts: 4 hex digits
inline constexpr const char* kWriteConfig = "F"; // the configuration the header carries; "Y"
inline constexpr const char* kCheckConfig = "C"; // "Y" when it matches at the present level
inline constexpr const char* kLevelHigh = "VU";
inline constexpr const char* kLevelLow = "VL";
inline constexpr const char* kLevelNormal = "VN";
inline constexpr const char* kBlankCheck = "B";
inline constexpr const char* kReadConfig12 = "D"; // 12-bit parts: 4 hex digits
inline constexpr const char* kTwelveBitPass = "M";
inline constexpr const char* kBlankQuestion = "T0";
inline constexpr const char* kBlankGoOn = "T1";
inline constexpr const char* k5xBlankCheck = "KB";
inline constexpr const char* k5xNextAddress = "KI";
inline constexpr const char* k5xWriteWord = "KWR"; // + 3 hex digits
inline constexpr const char* k5xReadWord = "KRR";
inline constexpr const char* k5xReadConfig = "KRF";
inline constexpr const char* k5xWriteConfig = "KWF";
inline constexpr const char* k5xEndPass = "KX";
inline constexpr const char* kThreeWireRead = "SR0";  // + 3 hex digits of address
inline constexpr const char* kThreeWireWrite = "SW0"; // + address + 2 hex digits
inline constexpr const char* kTwoWireRead = "2R";     // + 3 hex digits; 2 hex digits or "N"
inline constexpr const char* kTwoWireWrite = "2W";    // + address + 2 hex digits
inline constexpr const char* kQuit = "Q";             // answered with "Q"
inline constexpr const char* kUnlock = "U";           // after an "X" reply or a time-out; no reply

inline constexpr char kAccepted = 'Y';
inline constexpr char kSerialError = 'X';
inline constexpr char kQuitReply = 'Q';
inline constexpr char kBlankRun = 'K';
inline constexpr char kNoAcknowledge = 'N';
inline constexpr char kRefused = 'N'; // a write, a check or an address the board refuses
// The blank check's replies besides kAccepted: what is not erased.
inline constexpr char kRomNotBlank = 'R';
inline constexpr char kDataNotBlank = 'E';
inline constexpr char kFuseNotBlank = 'F';

} // namespace boardlink::command
