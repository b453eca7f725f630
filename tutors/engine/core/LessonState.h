#pragma once

namespace tutors {

// The lesson engine's counters and flags, under the names the lesson scripts use.
struct LessonState {
    int LessonNo = 0;   // chosen lesson, list index + 1; 0 = none
    int LessonStep = 0; // step of the current lesson script
    int StepDelay = 0;  // ticks left in the current wait
    int SubStep = 0;    // step of a running sub-tutorial
    int LoopCount = 0;  // rounds left in a script loop; also the bug's jitter count
    bool InLoop = false;
    int FramePace = 1; // ticks between the frames of a blink loop
    int PaceCount = 0; // ticks left to the blink's next frame
    bool ReturnPoint = false;
    bool LessonIdle = true;
    bool LessonPaused = false;
    bool SoundAvailable = false;
    bool SoundOn = false;
    bool FirstTickDone = false;
    int TeacherBlink = -1; // -1 off; 0 or 1 while the teacher applauds
    int SpriteX = 0;
    int SpriteY = 0;
    int BugX = 0;
    int BugY = 0;
};

// Question mode's state.
struct QuestionState {
    bool QuizMode = false;
    bool AwaitAnswer = false;
    int QuestionCount = 0;
    int FirstQuestionLine = 0;
    int QuestionIndex = 0;
    int RightCount = 0;
    int WrongCount = 0;
    int AnswerLineA = 0;
    int AnswerLineB = 0;
    int AnswerLineC = -1;
    int CorrectAnswer = 0;
};

} // namespace tutors
