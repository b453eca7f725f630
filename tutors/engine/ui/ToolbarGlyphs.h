#pragma once

#include <QIcon>
#include <QString>

namespace tutors {

// The toolbar's and the question panel's glyphs, drawn in code: "exit", "stop", "filmon", "filmoff", "ccup",
// "clap", "questions", "skip", "skipint", "Image1" (sound off), "Image2" (sound on), "help", and "A", "B", "C",
// "next", "leave" for question mode.
QIcon toolbarGlyph(const QString& name);

} // namespace tutors
