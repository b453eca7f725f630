/*
 * Pairs lessons and scripts by index, storing pointers into `scripts`, whose elements must
 * therefore outlive the lessons' use.
 */
#include "TutorSettings.h"

#include <algorithm>

namespace tutors {

void attachScripts(std::vector<LessonEntry>& lessons, const std::vector<Script>& scripts)
{
    const std::size_t count = std::min(lessons.size(), scripts.size());
    for (std::size_t i = 0; i < count; ++i) {
        lessons[i].script = &scripts[i];
    }
}

} // namespace tutors
