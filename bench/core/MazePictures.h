#pragma once

#include "platform/core/Raster.h"

namespace kivobench {

// The maze game's art. The game knows the maze only by colour: yellow walls, black paths, a gray bone.
struct MaskedSprite {
    platform::Raster picture;
    platform::Raster mask;
};

// The 274 x 274 maze: a yellow frame and yellow wall bars in 10-pixel blocks on black, leaving every start
// layout's dog and bone on the path.
const platform::Raster& mazePicture();
// The dog, 30 x 30, and the bone, 30 x 10.
const MaskedSprite& dogSprite();
const MaskedSprite& boneSprite();

} // namespace kivobench
