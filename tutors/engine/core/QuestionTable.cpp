/*
 * Looks a question up by its quest.txt line; the first matching row wins, and no match gives
 * nullopt.
 */
#include "QuestionTable.h"

#include <algorithm>

namespace tutors {

std::optional<QuestionRow> findQuestion(const QuestionTable& table, int line)
{
    const auto it =
        std::find_if(table.begin(), table.end(), [line](const QuestionRow& row) { return row.line == line; });
    if (it == table.end()) {
        return std::nullopt;
    }
    return *it;
}

} // namespace tutors
