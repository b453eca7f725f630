#pragma once

namespace tutors {

// How a pasted picture meets the canvas: a plain copy, or OR-painted so that its black parts leave what is under
// them; `LastMode` keeps the mode of the paste before.
enum class Paste { Copy, Or, LastMode };

// The way a sprite moves on the canvas, or an arrow picture points.
enum class Direction { Up, Right, Down, Left };

// Whether an arrow is drawn or its cell is cleared to the background.
enum class Show { Erase, Draw };

} // namespace tutors
