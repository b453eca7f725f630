// Every page and dialog of KivoBurner, and every picture it draws, shows its texts whole at the suite's fonts.
#include "BurnerTestSupport.h"

#include "programmer/ui/BurnerArt.h"
#include "programmer/ui/SpecSheetView.h"

#include "platform/testing/TextFit.h"

#include <QComboBox>
#include <QDialog>
#include <QStyle>
#include <QStyleOptionComboBox>

using kivoburner::testing::BurnerWindowTest;
using Page = kivoburner::ProgrammerScreen::Page;
using platform::testing::expectTextFits;

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class TextFitTest : public BurnerWindowTest {};

} // namespace

// Walks through the program as a user would and measures each page and dialog while it is showing.
TEST_F(TextFitTest, EveryPageAndDialog)
{
    auto window = programmerPage();
    // The dialogs as the programmer page opens them.
    window->dialogs().exec = [](QDialog& dialog) {
        // Runs in place of the dialog's own loop, at the moment it would open, so nothing waits
        // for a user. Rejected then tells the caller that the dialog was cancelled.
        expectTextFits(dialog);
        return int(QDialog::Rejected);
    };
    key(*window, 'C'); // Chip
    // The dialog is measured a second time with EepRB chosen, as the check on opening saw only the
    // state it opened in.
    window->chipDialog().findChild<QAbstractButton*>(QStringLiteral("EepRB"))->click();
    expectTextFits(window->chipDialog());
    key(*window, 'S'); // Save Range
    expectTextFits(window->calDialog());
    choose(*window, "16F84");
    {
        // The braces end the trace with the block, so a later failure does not carry this page's
        // name.
        SCOPED_TRACE("programmer page with the 16F84");
        window->refresh();
        expectTextFits(*window);
    }
    key(*window, 'B');
    ASSERT_EQ(window->screen().currentPage(), Page::LayoutPage);
    {
        SCOPED_TRACE("board layout page");
        window->refresh();
        expectTextFits(*window);
    }
    const struct {
        const char* what;
        // Where to click on the index page: its entries stand 60 pixels apart, at y 155, 215 and
        // 275. The first row's zeros are not used, as the index page needs no click.
        int x, y;
        Page page;
    } entries[] = {{"index page", 0, 0, Page::IndexPage},
                   {"spec sheet", 390, 155, Page::EditorPage},
                   {"boot page", 390, 215, Page::BootPage},
                   {"system page", 390, 275, Page::SystemPage}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.what);
        // Each round must start from the index page, whatever page the last one ended on. If X
        // leads elsewhere, the click at the upper right goes on to the index.
        key(*window, 'X');
        if (window->screen().currentPage() != Page::IndexPage) {
            click(*window, 593, 40);
        }
        if (entry.page != Page::IndexPage) {
            click(*window, entry.x, entry.y);
        }
        window->refresh();
        // Stops the test if the click led elsewhere, since measuring the wrong page would prove
        // nothing about this one.
        ASSERT_EQ(window->screen().currentPage(), entry.page);
        expectTextFits(*window);
        if (entry.page == Page::EditorPage) {
            window->specSheet().findChild<QWidget*>(QStringLiteral("ExitButt"));
        }
    }
}

// The check leaves out lists that drop down; the spec sheet's show every entry whole in their fields.
TEST_F(TextFitTest, EverySpecSheetListEntry)
{
    // The table has to be in place before the window starts, as in the other tests of the spec
    // sheet.
    shipTable();
    auto window = start();
    click(*window, 390, 155);
    ASSERT_EQ(window->screen().currentPage(), Page::EditorPage);
    for (QComboBox* box : window->specSheet().findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        // Copies the box's size, font and state into the option, from which the style works out
        // the part left for text beside the arrow and frame.
        option.initFrom(box);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
            // Both sides are in pixels, and a text exactly as wide as the field passes. Every
            // entry is measured, not only the one now chosen.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width())
                << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
        }
    }
}

// Asks for each picture by name; the trace names the one that fails.
TEST_F(TextFitTest, EveryPicture)
{
    for (const char* name :
         {"title",  "programmer", "bus",    "index",  "pgtitle", "sstitle", "bttitle", "sytitle", "nrtitle",
          "funca",  "funcb",      "erasa",  "erasb",  "multa",   "multb",   "fusea",   "fuseb",   "rdosca",
          "rdoscb", "eepup",      "eepdn",  "btitle", "boot",    "stitle",  "pcbtit",  "pcbhed",  "pic",
          "pic74",  "pic45",      "progon", "erason", "verfon",  "readon",  "vmed",    "vhi",     "vlow",
          "pin8",   "eep8",       "pin18",  "pic14",  "pin28n",  "pin28w",  "pin40",   "btprog",  "multy"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(kivoburner::burnerPicture(name).isNull());
        auto window = std::make_unique<QWidget>();
        expectTextFits(*window);
    }
}

// The ROM/EEPROM switch's caption stands light on the dark track, never on the light slider.
TEST(ListSwitchPicture, ItsCaptionContrastsWithTheTrack)
{
    // The slider covers rows 4 to 32 in the upper position and 40 to 68 in the lower one, in
    // columns 3 to 11 both times. These figures must move with the drawing.
    for (const auto& [name, slider] :
         {std::pair{"eepup", QRect(3, 4, 9, 29)}, std::pair{"eepdn", QRect(3, 40, 9, 29)}}) {
        SCOPED_TRACE(name);
        const QImage picture = kivoburner::burnerPicture(name);
        int onSlider = 0;
        int onTrack = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = qGray(picture.pixel(x, y));
                if (slider.contains(x, y)) {
                    // The slider is plain grey 192, so a pixel of any other grey there counts as
                    // part of the caption.
                    onSlider += grey != qGray(QColor(192, 192, 192).rgb()) ? 1 : 0;
                } else {
                    // Anything lighter than 150 on the track counts as caption. The slider has to
                    // be left out, or its own 192 would count too.
                    onTrack += grey > 150 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(onSlider, 0);
        // More than ten light pixels are asked for, so a few stray ones cannot pass for a caption.
        EXPECT_GT(onTrack, 10);
    }
}
