#pragma once

namespace kivosim {

class AnimationSession;
class Chip;
class MainWindow;

// Lays the animation onto the simulator's main window: the picture over its paint box, its run buttons, speed
// bar and menu entries, its own 50 ms and 100 ms timers, the List window at a breakpoint, the Enter Data dialog
// for an edit asked for while running, and the run state the window's closing checks. The session is a child
// of the window.
AnimationSession* attachAnimation(MainWindow& main, Chip& chip);
// The same over the window's own chip.
AnimationSession* attachAnimation(MainWindow& main);

} // namespace kivosim
