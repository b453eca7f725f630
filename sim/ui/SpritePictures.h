#pragma once

#include "sim/core/BusRoutes.h"

#include <QImage>

namespace kivosim {

// A sprite and its mask. The mask is black where the sprite is drawn and white elsewhere; the sprite is black
// where it is transparent, so AND with the mask and then OR with the sprite lays it over any background.
struct SpritePicture {
    QImage image;
    QImage mask;
};

// Our own pictures of the moving words, arrows, dot and crash, at the sizes of their direction codes.
const SpritePicture& spritePicture(SpriteKind kind);

} // namespace kivosim
