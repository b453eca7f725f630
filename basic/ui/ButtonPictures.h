#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace kivolingo {

// The control panel's button glyphs, drawn in code: "open", "save", "saveas", "clear", "compile", "program",
// "help", and the two states of the window and assembler buttons ("codec"/"codet", "insc"/"inst",
// "assemc"/"assemt": off and on), the debug console's "pcon"/"pcoff" (connected or not) and "trash"/"trashful"
// (the memos empty or not).
QPixmap buttonPicture(const QString& name);
// A picture in dimmed greys, as a button shows it while it cannot be used.
QPixmap greyedPicture(const QPixmap& picture);
// What stands in for the control panel while the debug console is connected: each button's picture greyed, at
// the button's place.
QPixmap greyedColumn(const QWidget& panel);

} // namespace kivolingo
