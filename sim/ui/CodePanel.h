#pragma once

#include "platform/qt/Widgets.h"

#include <QFont>
#include <QStringList>

namespace kivosim {

// The code panel: the current program line (its address, two blanks and up to 50 characters of source) in a
// panel 224 pixels wide. The line shows in the largest condensed size that fits it; a line too long for that
// goes onto two lines of a smaller size, broken at a blank where one lets both lines fit, so no character of it
// is cut off.
class CodePanel : public platform::Panel {
    Q_OBJECT
public:
    static constexpr int kMargin = 2;

    struct Layout {
        QFont font;
        QStringList lines;
    };

    CodePanel(QWidget* parent, const QString& objectName, QRect geometry, const QString& caption);

    // How the panel's text is laid out in it now.
    Layout layout() const;
    // The room the lines have: the panel inside its frame and margins.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivosim
