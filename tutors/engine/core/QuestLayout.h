#pragma once

#include "QuestionTable.h"

#include <vector>

namespace tutors {

// The layout of quest.txt, the file the three tutors share: each tutor's question table and its lessons' blocks
// of question lines. Answer lines are shared between questions and between tutors.
struct QuestionBlock {
    int firstLine;
    int count;
};

const QuestionTable& hardwareQuestions();
const QuestionTable& addressQuestions();
const QuestionTable& pinsQuestions();

const std::vector<QuestionBlock>& hardwareBlocks();
const std::vector<QuestionBlock>& addressBlocks();
const std::vector<QuestionBlock>& pinsBlocks();

// The least number of lines quest.txt must hold for all three tutors.
constexpr int kQuestFileLines = 339;

} // namespace tutors
