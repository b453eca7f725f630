#pragma once

#include "bench/core/Circuit.h"
#include "platform/core/Raster.h"

namespace kivobench {

class CircuitSolver;

// The maze game: a rising edge on pin 1, 2, 3 or 4 moves the dog 10 pixels up, down, left or right through the
// maze; pins 5 to 8 report a bump into a wall, a bump where the dog had been before, the bone reached and a move
// in progress (bits 0 to 3 of word 4). Walls and bone are known only by the colours of the pixels, which the game
// reads from its own copy of the part's picture with the trail and the sprites drawn in.
class MazeGame {
public:
    static constexpr int kMoveCycles = 400;
    static constexpr int kLayouts = 5;

    // The circuit set-up: the words and the move timer cleared, the plain picture shown.
    void setUp(TComponentData& part);
    // The run start: the maze picture anew with the bone and the dog at start layout 0 to 4.
    void SetMazeDogAndBone(const TComponentData& part, int layout);
    // The same on any maze picture, with the dog's and the bone's corners from the part's corner.
    void placeDogAndBone(const TComponentData& part, const platform::Raster& maze, PinPoint dog, PinPoint bone);
    // One solver pass.
    void step(CircuitSolver& solver, TComponentData& part, bool initialisingCircuit, bool& outputChanged);
    // One instruction cycle of a move; true at its end, when the circuit must be solved.
    bool countDown(TComponentData& part);
    // Cycles until countDown() ends the move (0: no move); fewer pass at once with passCycles().
    int cyclesToEvent() const { return m_moveTimer; }
    // The levels of the output pins 5 to 8, pin 5 in bit 0.
    static int outputs(const TComponentData& part);
    void passCycles(int cycles) { m_moveTimer -= cycles; }

    // The part's picture as the game left it; empty before a run placed the dog.
    const platform::Raster& picture() const { return m_picture; }
    PinPoint dog() const { return {m_dogX, m_dogY}; }
    PinPoint bone() const { return {m_boneX, m_boneY}; }

private:
    enum Direction { Up, Down, Left, Right };
    void move(TComponentData& part, Direction direction);
    // Whether any of the 30 pixels just outside the dog's square on that side has the colour.
    bool edgeHas(Direction direction, platform::Rgb colour) const;
    platform::Rgb pixel(int x, int y) const;

    platform::Raster m_picture;
    int m_left = 0;
    int m_top = 0;
    int m_dogX = 0;
    int m_dogY = 0;
    int m_boneX = 0;
    int m_boneY = 0;
    int m_moveTimer = 0;
};

} // namespace kivobench
