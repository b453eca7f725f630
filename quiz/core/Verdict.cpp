/*
 * Turns a score into a whole percentage and picks the verdict wave and text for it from one table
 * of score bands.
 */
#include "Verdict.h"

#include <array>

namespace kivoask {
namespace {

struct Verdict {
    int lowest; // the smallest percentage that earns this verdict
    const char* wave;
    const char* text;
};

// Highest band first: verdictFor takes the first row whose lowest is reached, so 85 passes over 99
// and stops at 80.
constexpr std::array<Verdict, 6> kVerdicts{{
    {99, "f.wav", "What an excellent result. "},
    {80, "e.wav", "You know the PIC very well. "},
    {50, "d.wav", "Thats it.  Now you are getting the hang of it. "},
    {10, "c.wav", "Good, but a bit more study. OK. "},
    {1, "b.wav", "Perhaps a little more study on the PIC would help. "},
    {0, "a.wav", "That was not a very good result. "},
}};

const Verdict& verdictFor(int percent)
{
    for (const Verdict& verdict : kVerdicts) {
        if (percent >= verdict.lowest) {
            return verdict;
        }
    }
    return kVerdicts.back();
}

} // namespace

int CalcPercent(int rightCount, int askedCount)
{
    if (askedCount <= 0) {
        return 0;
    }
    // Multiplying first keeps the precision; the division then drops the fraction, so 247 of 249
    // gives 99.
    return 100 * rightCount / askedCount;
}

std::string verdictWave(int percent)
{
    return verdictFor(percent).wave;
}

std::string WriteResult(int percent)
{
    return verdictFor(percent).text;
}

} // namespace kivoask
