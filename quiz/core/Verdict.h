#pragma once

#include <string>

namespace kivoask {

// The whole percentage of right answers, (100 x right) div asked; 0 when nothing was asked.
int CalcPercent(int rightCount, int askedCount);

// The spoken verdict's wave file for a percentage ("a.wav" .. "f.wav").
std::string verdictWave(int percent);

// The written verdict for a percentage, with its trailing blank.
std::string WriteResult(int percent);

} // namespace kivoask
