#pragma once

#include <array>
#include <string_view>

namespace kivoask {

constexpr int kQuestionCount = 250;

// The quiz's built-in questions, addressed by slot 0..249.
const std::array<std::string_view, kQuestionCount>& questionBase();

} // namespace kivoask
