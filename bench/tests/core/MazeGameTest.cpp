#include "bench/core/MazeGame.h"
#include "bench/core/MazePictures.h"
#include "bench/tests/core/ModelBoard.h"

#include <gtest/gtest.h>

namespace kivobench::testing {
namespace {

namespace colours = platform::colours;

// A 100 x 60 maze: a yellow frame around a black floor, with a wall block at (52..61, 2..31).
platform::Raster smallMaze()
{
    platform::Raster maze(100, 60, colours::Yellow);
    maze.fillRect(2, 2, 98, 58, colours::Black);
    maze.fillRect(52, 2, 62, 32, colours::Yellow);
    return maze;
}

// Up, down, left, right on RB0 to RB3; the four outputs read on RB4 to RB7.
struct MazeBoard : ModelBoard {
    MazeBoard() : ModelBoard(PartKind::Maze)
    {
        for (int pin = 1; pin <= 4; ++pin) {
            fromPortB(pin - 1, pin);
            toPortB(pin + 4, pin + 3);
        }
        EXPECT_TRUE(start());
        drive(0);
    }
    MazeGame& game() { return board.models.maze; }
    // The dog from the part's corner.
    PinPoint dog() { return {game().dog().x - model().Left, game().dog().y - model().Top}; }
    int outputs() { return model().State[4]; }
    // One press of a direction pin, then the move's time run out.
    void press(int pin)
    {
        drive(static_cast<std::uint8_t>(1 << (pin - 1)));
        drive(0);
        for (int i = 0; i < MazeGame::kMoveCycles; ++i) {
            if (game().countDown(model())) {
                drive(0);
            }
        }
    }
};

TEST(MazeGame, MovesTenPixelsPerRisingEdgeAndStopsAtWalls)
{
    MazeBoard board;
    board.game().placeDogAndBone(board.model(), smallMaze(), {2, 2}, {62, 48});
    board.press(4); // right
    EXPECT_EQ(board.dog().x, 12);
    EXPECT_EQ(board.game().picture().pixel(5, 5), colours::Olive); // the trail
    board.press(4);
    EXPECT_EQ(board.dog().x, 22);
    board.press(4); // the wall block is next
    EXPECT_EQ(board.dog().x, 22);
    EXPECT_EQ(board.outputs() & 1, 1);
    EXPECT_EQ(board.at(5), 1); // pin 5 reports the bump
    board.press(2);            // down: free, the bump is cleared
    EXPECT_EQ(board.dog().y, 12);
    EXPECT_EQ(board.outputs() & 1, 0);
}

TEST(MazeGame, OneMoveAPressAndNoneWhileMoving)
{
    MazeBoard board;
    board.game().placeDogAndBone(board.model(), smallMaze(), {2, 2}, {62, 48});
    board.drive(8);            // right held: one move
    EXPECT_EQ(board.at(8), 1); // moving
    for (int i = 0; i < MazeGame::kMoveCycles; ++i) {
        if (board.game().countDown(board.model())) {
            board.drive(8);
        }
    }
    EXPECT_EQ(board.at(8), 0);
    EXPECT_EQ(board.dog().x, 12);
    board.drive(2 | 8); // down rises while right is still held: down moves
    EXPECT_EQ(board.dog().y, 12);
    board.drive(0);
    board.drive(2); // within the move's time: not taken
    EXPECT_EQ(board.dog().y, 12);
}

TEST(MazeGame, ReachingTheBoneEndsTheGame)
{
    MazeBoard board;
    board.game().placeDogAndBone(board.model(), smallMaze(), {62, 2}, {62, 48});
    board.press(2);
    EXPECT_EQ(board.outputs() & 4, 0);
    board.press(2); // at y 22 the bone lies just below the dog's square
    board.press(2);
    EXPECT_EQ(board.dog().y, 22);
    EXPECT_EQ(board.outputs() & 4, 4);
    EXPECT_EQ(board.at(7), 1);
    board.press(3);
    EXPECT_EQ(board.dog().x, 62); // no more moves in this run
}

TEST(MazeGame, TheMazesStartLayoutsLieOnThePath)
{
    const platform::Raster& maze = mazePicture();
    const PinPoint dogs[] = {{2, 32}, {242, 102}, {62, 122}, {32, 242}, {242, 62}};
    const PinPoint bones[] = {{182, 112}, {32, 82}, {32, 182}, {242, 2}, {122, 192}};
    for (int i = 0; i < MazeGame::kLayouts; ++i) {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                ASSERT_EQ(maze.pixel(dogs[i].x + x, dogs[i].y + y), colours::Black) << i;
                if (y < 10) {
                    ASSERT_EQ(maze.pixel(bones[i].x + x, bones[i].y + y), colours::Black) << i;
                }
            }
        }
    }
}

} // namespace
} // namespace kivobench::testing
