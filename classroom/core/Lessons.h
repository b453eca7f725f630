#pragma once

#include "BoardNumbers.h"

#include <string>

namespace kivoclass {

struct LessonInfo {
    BoardOperation operation;
    const char* heading;    // picture drawn at (20, 20)
    const char* truthTable; // picture drawn at (20, 100), or nullptr
    bool twoNumbers;
    bool sumLines; // the chalk line above the working row
    const char* dialogCaption;
    int scriptStart; // the lesson script's first step of its own
};

const LessonInfo& lessonInfo(BoardOperation operation);

bool isOneNumberLesson(BoardOperation operation);

} // namespace kivoclass
