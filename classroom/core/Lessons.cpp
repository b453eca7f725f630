/*
 * Keeps the fixed data of the nine lessons in one table and finds a lesson's row by using its
 * operation's enum value as the index.
 */
#include "Lessons.h"

#include <array>

namespace kivoclass {
namespace {

// The rows must stay in the order of BoardOperation's values, starting at 0: the lookup never
// compares the operation field, so a misplaced row would give a lesson another one's heading and
// script.
constexpr std::array<LessonInfo, 9> kLessons{{
    {BoardOperation::Add, "add", nullptr, true, true, "Addition", 100},
    {BoardOperation::Subtract, "sub", nullptr, true, true, "Subtraction", 117},
    {BoardOperation::And, "andb", "andtt", true, false, "And", 184},
    {BoardOperation::Or, "orb", "ortt", true, false, "Or", 187},
    {BoardOperation::Xor, "exor", "xortt", true, false, "Exculsive Or", 190},
    {BoardOperation::RotateLeft, "rlf", nullptr, false, false, "Rotate Left", 193},
    {BoardOperation::RotateRight, "rrf", nullptr, false, false, "Rotate Right", 196},
    {BoardOperation::Swap, "swap", nullptr, false, false, "Swap Nibbles", 199},
    {BoardOperation::Complement, "com", nullptr, false, false, "Complement", 202},
}};

} // namespace

const LessonInfo& lessonInfo(BoardOperation operation)
{
    return kLessons[static_cast<std::size_t>(operation)];
}

bool isOneNumberLesson(BoardOperation operation)
{
    return !lessonInfo(operation).twoNumbers;
}

} // namespace kivoclass
