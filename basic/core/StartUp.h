#pragma once

#include "BoardPort.h"
#include "NoteTable.h"

#include <string>
#include <vector>

namespace kivolingo {

inline constexpr const char* kPortSettingsError = "File [com.dat] has errors, Using default - Com1, 19200 baud";

// The lines the editor shows at start; comments, so that they compile as they are.
std::vector<std::string> bannerLines();

// The one-shot start-up in the current folder: com.dat read (or written when missing), the board's port opened
// with its settings, note.dat loaded when it is there.
void runStartUp(BoardPort& board, NoteTable& notes);

} // namespace kivolingo
