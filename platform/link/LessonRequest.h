#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::link {

// The window classes the simulator and the classroom board link under, and the board's reply.
inline constexpr const char* kBoardClass = "Tboardform";
inline constexpr const char* kSimulatorClass = "Tmapform";
inline constexpr const char* kDoneReply = "done";

// The board's operations, numbered as both programs number them.
enum class BoardOperation : int {
    Add = 0,
    Subtract = 1,
    And = 2,
    Or = 3,
    Xor = 4,
    RotateLeft = 5,
    RotateRight = 6,
    Swap = 7,
    Complement = 8,
};

// "o,aaaaaaaa,bbbbbbbb": the operation digit and numbers A and B as eight binary digits, most significant first.
struct LessonRequest {
    std::optional<BoardOperation> operation; // none for a character outside "0" to "8"
    std::string digitsA;                     // always eight "0"/"1" characters
    std::string digitsB;
    std::uint8_t numberA = 0;
    std::uint8_t numberB = 0;
};

inline constexpr std::size_t kLessonRequestLength = 19;

std::string formatLessonRequest(BoardOperation operation, std::uint8_t numberA, std::uint8_t numberB);

// Reads a request as the board does: only its first 19 characters; in a number "1" counts as 1 and any other
// character, or a position past the end of a short text, as 0.
LessonRequest parseLessonRequest(std::string_view text);

} // namespace platform::link
