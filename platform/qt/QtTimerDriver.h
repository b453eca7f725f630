#pragma once

#include "platform/core/Timer.h"

namespace platform {

// Makes every platform::Timer created from now on tick through a QTimer.
void useQtTimers();

} // namespace platform
