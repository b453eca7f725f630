#pragma once

#include <QImage>
#include <QSize>

namespace kivosim {

// The picture of the PIC16F84's data paths that the main window's register panels lie over.
// The animation routes its buses over the same coordinates, so the blocks sit where the panels are.
constexpr QSize kChipArtworkSize{537, 441};

QImage chipArtwork();

} // namespace kivosim
