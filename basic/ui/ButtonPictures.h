#pragma once

#include <QPixmap>
#include <QString>

namespace kivolingo {

// The control panel's button glyphs, drawn in code: "open", "save", "saveas", "clear", "compile", "program",
// "help", and the two states of the window and assembler buttons ("codec"/"codet", "insc"/"inst",
// "assemc"/"assemt": off and on), the debug console's "pcon"/"pcoff" (connected or not) and "trash"/"trashful"
// (the memos empty or not).
QPixmap buttonPicture(const QString& name);
// The strip that stands in for the control panel while the debug console is connected: dimmed button places.
QPixmap blurStrip(int width, int height);

} // namespace kivolingo
