#pragma once

#include <QImage>
#include <QString>

namespace kivoclass {

// The board's picture store (BIForm), our own art drawn in code: chalk digits stroke by stroke in white and yellow
// (on black, so that OR-painting leaves the board showing around them) and their AND masks, the lessons' headings
// and truth tables, "twsc", "nad", the splash "spl" and the empty board "bbd". Names are matched whatever their
// case; an unknown name gives a null image.
// Each picture is drawn once and kept.
QImage chalkPicture(const QString& name);
// The picture drawn afresh.
QImage drawChalkPicture(const QString& name);

} // namespace kivoclass
