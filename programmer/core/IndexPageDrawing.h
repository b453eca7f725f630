#pragma once

#include "Canvas.h"

namespace kivoburner {

// The index page: the binder, the title pictures and the five entries with their buttons.
void drawIndexPage(Canvas& canvas);

} // namespace kivoburner
