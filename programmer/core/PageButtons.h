#pragma once

#include "Canvas.h"
#include "PageHits.h"

namespace kivoburner {

// Draws the button of `press` on `page`, up or pressed; false when that press has no button picture of its own
// (the switches and the fuse icons change their own pictures when they act).
bool drawButton(Canvas& canvas, int page, Press press, bool down);

} // namespace kivoburner
