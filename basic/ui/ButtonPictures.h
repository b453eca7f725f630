#pragma once

#include <QPixmap>
#include <QString>

namespace kivolingo {

// The control panel's button glyphs, drawn in code: "open", "save", "saveas", "clear", "compile", "program",
// "help", and the two states of the window and assembler buttons ("codec"/"codet", "insc"/"inst",
// "assemc"/"assemt": off and on).
QPixmap buttonPicture(const QString& name);

} // namespace kivolingo
