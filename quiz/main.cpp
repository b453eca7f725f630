/*
 * Starts the quiz by handing the shared program runner a function that creates its window.
 */
#include "platform/qt/ProgramMain.h"
#include "quiz/ui/QuizWindow.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoAsk", {}}, [] { return new kivoask::QuizWindow; });
}
