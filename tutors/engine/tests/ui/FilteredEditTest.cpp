/*
 * Types, edits and pastes into a FilteredEdit that takes only 0 and 1, at most eight of them, to
 * check which input it lets through.
 */
#include "tutors/engine/ui/FilteredEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool binary(char key)
{
    return key == '0' || key == '1';
}

} // namespace

TEST(FilteredEdit, OnlyRefusedTypedCharactersAreDroppedAndAPasteMustBeAccepted)
{
    tutors::FilteredEdit box(nullptr, binary, 8);
    box.show();
    QTest::keyClicks(&box, "1a0 2x1");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"));
    QCoreApplication::sendEvent(&box, &accented);
    EXPECT_EQ(box.text(), "101");

    // Moving, deleting and selecting keys go through, so a value is mended where the cursor stands.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        const char* expected;
    };
    // The steps share one box, so each starts from the text and cursor the last one left. From
    // "01011", Left and a 0 give "010101" with the cursor before the last 1, which Delete then
    // removes.
    for (const Step& step :
         {Step{Qt::Key_Home, Qt::NoModifier, "0", "0101"}, Step{Qt::Key_End, Qt::NoModifier, "1", "01011"},
          Step{Qt::Key_Left, Qt::NoModifier, "0", "010101"}, Step{Qt::Key_Delete, Qt::NoModifier, "", "01010"},
          Step{Qt::Key_Backspace, Qt::NoModifier, "", "0101"}, Step{Qt::Key_Right, Qt::NoModifier, "1", "01011"},
          Step{Qt::Key_A, Qt::ControlModifier, "1", "1"}}) {
        SCOPED_TRACE(step.expected);
        QTest::keyClick(&box, step.key, step.modifiers);
        QTest::keyClicks(&box, step.typed);
        EXPECT_EQ(box.text(), step.expected);
    }

    box.selectAll();
    box.insert("1x01");
    // This is the "1" left by the last step: a refused paste does not cost the selected text.
    EXPECT_EQ(box.text(), "1") << "a paste with a refused character is refused whole";
    box.selectAll();
    // Nine characters, of which the ninth is cut off.
    box.insert("110011001");
    EXPECT_EQ(box.text(), "11001100") << "at most the box's length";
}
