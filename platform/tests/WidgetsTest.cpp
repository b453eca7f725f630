/*
 * Checks the Qt side of the platform layer: the translation of pipe-separated file filters, and
 * the helpers that build fixed-size windows, panels and menus. The menu entry is found and
 * triggered by its object name, so such names are part of what callers depend on.
 */
#include "platform/qt/Widgets.h"
#include "platform/qt/QtDesktop.h"
#include "platform/testing/GuiHelpers.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace platform;

TEST(QtFileFilter, TurnsPipeFiltersIntoQtFilters)
{
    EXPECT_EQ(qtFileFilter("List Files|*.lst|All Files|*.*").toStdString(), "List Files (*.lst);;All Files (*.*)");
    // Semicolons between patterns become spaces. A description that already ends in its pattern,
    // as in the next case, does not get it twice.
    EXPECT_EQ(qtFileFilter("Hex|*.hex;*.obj").toStdString(), "Hex (*.hex *.obj)");
    EXPECT_EQ(qtFileFilter("Hex Files (*.hex)|*.hex").toStdString(), "Hex Files (*.hex)");
    EXPECT_EQ(qtFileFilter("").toStdString(), "");
}

TEST(Widgets, PanelsMenusAndFixedSize)
{
    QMainWindow form;
    setFixedClientSize(&form, 640, 440);
    EXPECT_EQ(form.size(), QSize(640, 440));

    auto* panel = new Panel(&form, "PclPan", QRect(224, 18, 40, 20), "0");
    panel->setColours(Qt::white, Qt::red);
    EXPECT_EQ(panel->text(), "0");
    EXPECT_EQ(panel->textColour(), QColor(Qt::red));
    // The spy counts signals from its creation on, so it must exist before the double click.
    QSignalSpy spy(panel, &Panel::doubleClicked);
    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);

    QMenu* file = addMenu(form.menuBar(), "File1", "&File");
    // With both flags true the entry starts checked, and one trigger switches it off.
    addEntry(file, "Visual1", "&Visual", true, true);
    auto* visual = platform::testing::child<QAction>(&form, "Visual1");
    // The pointer is used below, so a failed lookup has to stop the test here.
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->text(), "&Visual");
    EXPECT_TRUE(visual->isChecked());
    platform::testing::trigger(&form, "Visual1");
    EXPECT_FALSE(visual->isChecked());
}
