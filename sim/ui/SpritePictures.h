#pragma once

#include "sim/core/BusRoutes.h"

#include "platform/qt/SpriteCanvas.h"

namespace kivosim {

using platform::SpritePicture;

// Our own pictures of the moving words, arrows, dot and crash, at the sizes of their direction codes.
const SpritePicture& spritePicture(SpriteKind kind);

} // namespace kivosim
