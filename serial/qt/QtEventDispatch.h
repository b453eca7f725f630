#pragma once

#include "serial/core/EventQueue.h"

namespace serial {

// Drains the queue in the Qt event loop of the application object's thread whenever a serial component posts
// to it, so the component's events reach the owning window on the user-interface thread. A program calls it
// once, before it opens a port.
void installQtDispatch(EventQueue& queue = EventQueue::userInterface());
void removeQtDispatch(EventQueue& queue = EventQueue::userInterface());

} // namespace serial
