/*
 * Plays the maze on a raster whose colours are the game's only map. SetMazeDogAndBone() draws the
 * start picture; until then the picture is empty and step() does nothing. step() turns a rising
 * pin into a call of move(), which tests for a wall, paints the trail, shifts the dog and starts
 * the move timer. While that timer runs step() ignores the pins, and countDown() ends the move.
 * Dog and bone are kept in board coordinates, from which the part's corner is subtracted to reach
 * the picture.
 */
#include "MazeGame.h"

#include "bench/core/MazePictures.h"
#include "bench/core/ModelPins.h"
#include "bench/core/PartPictures.h"

#include <array>

namespace kivobench {
namespace {

namespace colours = platform::colours;
// Words 0 to 3 hold the last levels of pins 1 to 4; word 5 is 1 when the last completed step led
// onto ground that was not black.
enum Word : std::size_t { Outputs = 4, RevisitedLast };
enum OutputBit : int { Bumped = 1, BumpedRevisiting = 2, BoneReached = 4, Moving = 8 };
constexpr int kDogSize = 30;
constexpr int kStep = 10;

struct Layout {
    PinPoint dog, bone;
};
constexpr std::array<Layout, MazeGame::kLayouts> kLayoutTable{{{{2, 32}, {182, 112}},
                                                               {{242, 102}, {32, 82}},
                                                               {{62, 122}, {32, 182}},
                                                               {{32, 242}, {242, 2}},
                                                               {{242, 62}, {122, 192}}}};

} // namespace

void MazeGame::setUp(TComponentData& part)
{
    for (std::size_t w = 0; w <= RevisitedLast; ++w) {
        part.State[w] = 0;
    }
    m_moveTimer = 0;
    m_picture = {};
}

void MazeGame::SetMazeDogAndBone(const TComponentData& part, int layout)
{
    const Layout& at = kLayoutTable[static_cast<std::size_t>(layout)];
    placeDogAndBone(part, mazePicture(), at.dog, at.bone); // the maze's paths, without the pin numbers
}

void MazeGame::placeDogAndBone(const TComponentData& part, const platform::Raster& maze, PinPoint dog, PinPoint bone)
{
    m_left = part.Left;
    m_top = part.Top;
    m_dogX = part.Left + dog.x;
    m_dogY = part.Top + dog.y;
    m_boneX = part.Left + bone.x;
    m_boneY = part.Top + bone.y;
    m_picture = maze;
    // And with the mask blackens the sprite's own pixels and leaves the rest, then Or lays the
    // colours on the black. In the reverse order the mask would wipe the sprite out again.
    const MaskedSprite& boneArt = boneSprite();
    m_picture.draw(boneArt.mask, bone.x, bone.y, platform::CopyMode::And);
    m_picture.draw(boneArt.picture, bone.x, bone.y, platform::CopyMode::Or);
    const MaskedSprite& dogArt = dogSprite();
    m_picture.draw(dogArt.mask, dog.x, dog.y, platform::CopyMode::And);
    m_picture.draw(dogArt.picture, dog.x, dog.y, platform::CopyMode::Or);
}

platform::Rgb MazeGame::pixel(int x, int y) const
{
    const int px = x - m_left;
    const int py = y - m_top;
    // Beyond the maze lies the board.
    return m_picture.contains(px, py) ? m_picture.pixel(px, py) : colours::Silver;
}

bool MazeGame::edgeHas(Direction direction, platform::Rgb colour) const
{
    for (int i = 0; i < kDogSize; ++i) {
        platform::Rgb seen = 0;
        switch (direction) {
        case Up:
            seen = pixel(m_dogX + i, m_dogY - 1);
            break;
        case Down:
            seen = pixel(m_dogX + i, m_dogY + kDogSize);
            break;
        case Left:
            seen = pixel(m_dogX - 1, m_dogY + i);
            break;
        case Right:
            seen = pixel(m_dogX + kDogSize, m_dogY + i);
            break;
        }
        if (seen == colour) {
            return true;
        }
    }
    return false;
}

void MazeGame::step(CircuitSolver& solver, TComponentData& part, bool initialisingCircuit, bool& outputChanged)
{
    auto& w = part.State;
    // A bump on revisited ground or a reached bone ends the game: in this class only setUp()
    // clears those two bits, and SetMazeDogAndBone() leaves the words alone. Pins are not sampled
    // during a move, so a low pulse that falls wholly within one goes unnoticed.
    if (initialisingCircuit || m_moveTimer != 0 || (w[Outputs] & (BumpedRevisiting | BoneReached)) ||
        m_picture.width() == 0) {
        return;
    }
    const ModelPins pins(solver, part);
    for (int pin = 1; pin <= 4; ++pin) {
        // A floating pin (5) leaves the stored level as it is. When two pins rise together, the
        // second keeps its stored 0 and, if still high, gets its move after the first has ended.
        std::int32_t& last = w[static_cast<std::size_t>(pin - 1)];
        const int level = pins.logic(pin);
        if (level == 0) {
            last = 0;
        } else if (level == 1 && last == 0) {
            last = 1;
            const std::int32_t before = w[Outputs];
            move(part, static_cast<Direction>(pin - 1));
            outputChanged = outputChanged || w[Outputs] != before;
            return; // one move a step
        }
    }
}

void MazeGame::move(TComponentData& part, Direction direction)
{
    auto& w = part.State;
    // The timer starts before the wall test, so a bump also takes the full 400 cycles and shows as
    // a move in progress.
    m_moveTimer = kMoveCycles;
    w[Outputs] |= Moving;
    if (edgeHas(direction, colours::Yellow)) {
        w[Outputs] |= Bumped;
        if (w[RevisitedLast] == 1) {
            w[Outputs] |= BumpedRevisiting;
        }
        return;
    }
    w[Outputs] &= ~Bumped;
    m_picture.fillRect(m_dogX - m_left, m_dogY - m_top, m_dogX - m_left + kDogSize, m_dogY - m_top + kDogSize,
                       colours::Olive);
    static constexpr std::array<PinPoint, 4> kBeyond{{{0, -1}, {0, kDogSize + 1}, {-1, 0}, {kDogSize + 1, 0}}};
    const PinPoint beyond = kBeyond[direction];
    // This must be read before the dog's position changes. A step right from x 62 paints 62 to 91
    // olive and puts the dog at 72; a step back left then finds olive at 71, and the ground counts
    // as revisited.
    w[RevisitedLast] = pixel(m_dogX + beyond.x, m_dogY + beyond.y) != colours::Black ? 1 : 0;
    static constexpr std::array<PinPoint, 4> kSteps{{{0, -kStep}, {0, kStep}, {-kStep, 0}, {kStep, 0}}};
    m_dogX += kSteps[direction].x;
    m_dogY += kSteps[direction].y;
    const MaskedSprite& dog = dogSprite();
    m_picture.draw(dog.mask, m_dogX - m_left, m_dogY - m_top, platform::CopyMode::And);
    m_picture.draw(dog.picture, m_dogX - m_left, m_dogY - m_top, platform::CopyMode::Or);
    // The edge is tested at the new position and just on the side the dog moved towards, so a bone
    // beside its path is not reached.
    if (edgeHas(direction, colours::Gray)) {
        w[Outputs] |= BoneReached;
    }
}

bool MazeGame::countDown(TComponentData& part)
{
    // The end is reported once, on the call that takes the timer from 1 to 0. If passCycles()
    // brought it to 0 itself, the end would be missed and the Moving bit would stay set.
    if (m_moveTimer == 0 || --m_moveTimer > 0) {
        return false;
    }
    part.State[Outputs] &= ~Moving;
    return true;
}

int MazeGame::outputs(const TComponentData& part)
{
    return part.State[Outputs];
}

} // namespace kivobench
