#pragma once

#include <string>

namespace kivohardware {

// A lesson control that a script shows, places and captions; the window follows it.
struct LessonControl {
    bool visible = false;
    int x = 0;
    int y = 0;
    std::string caption;
    bool enabled = true;
};

} // namespace kivohardware
