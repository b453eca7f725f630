/*
 * Runs the real burner window against a fake desktop, a temporary program folder and a serial port
 * path that does not exist. Time does not pass by itself here: start() and choose() tick the
 * start-up timer by hand. Clicks go to the child widget "Bg" at fixed coordinates, keys go to the
 * window itself. A test usually calls programmerPage(), then choose(), and reads the screen's
 * state afterwards.
 */
#pragma once

#include "programmer/ui/BurnerWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kivoburner::testing {

// A program folder with the shipped picps.ini, COM1 pointing at a device that does not exist, and a recording
// desktop with one wave output so that sounds are recorded.
class BurnerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before a test ticks the start-up timer, because that first tick tries the
        // port.
        setenv("KIVO_COM1", m_folder.file("no-such-port").c_str(), 1);
        m_desktop.setWaveOutputs(1);
    }
    void TearDown() override { unsetenv("KIVO_COM1"); }

    void shipTable()
    {
        std::filesystem::copy_file(std::filesystem::path(KIVO_BURNER_SOURCE_DIR) / "picps.ini",
                                   m_folder.file("picps.ini"), std::filesystem::copy_options::overwrite_existing);
    }

    // The window after its first start-up tick.
    std::unique_ptr<BurnerWindow> start()
    {
        auto window = std::make_unique<BurnerWindow>();
        window->screen().startUpTimer().tick();
        window->refresh();
        return window;
    }

    static QWidget* bg(BurnerWindow& window) { return window.findChild<QWidget*>(QStringLiteral("Bg")); }
    static void press(BurnerWindow& window, int x, int y)
    {
        QTest::mousePress(bg(window), Qt::LeftButton, {}, QPoint(x, y));
    }
    static void release(BurnerWindow& window, int x, int y)
    {
        QTest::mouseRelease(bg(window), Qt::LeftButton, {}, QPoint(x, y));
    }
    static void click(BurnerWindow& window, int x, int y)
    {
        press(window, x, y);
        release(window, x, y);
    }
    static void key(BurnerWindow& window, char letter) { QTest::keyClicks(&window, QString(QLatin1Char(letter))); }

    // The programmer page of a started window.
    std::unique_ptr<BurnerWindow> programmerPage()
    {
        // Comes before start(): with no table in the folder, start-up writes an empty one and the
        // page refuses to work.
        shipTable();
        auto window = start();
        click(*window, 390, 95);
        return window;
    }

    // The Chip dialog answers with the named device; the animation then runs to its end.
    static void choose(BurnerWindow& window, const QString& name, bool eeprom = false)
    {
        // The handler stays installed after choose() returns, so name and eeprom are captured by
        // value. A name that is not in the list rejects the dialog.
        window.dialogs().exec = [name, eeprom](QDialog& dialog) {
            if (eeprom) {
                dialog.findChild<QAbstractButton*>(QStringLiteral("EepRB"))->click();
            }
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("PicList"));
            const auto found = list->findItems(name, Qt::MatchExactly);
            if (found.isEmpty()) {
                return int(QDialog::Rejected);
            }
            list->setCurrentItem(found.first());
            return int(QDialog::Accepted);
        };
        key(window, 'C');
        // The socket animation needs four ticks and then sets the step to -1. The limit of five
        // keeps an animation that never ends from hanging the test.
        for (int i = 0; i < 5 && window.screen().startUpStep() > 0; ++i) {
            window.screen().startUpTimer().tick();
        }
    }

    std::string lastSound() const
    {
        return m_desktop.sounds().empty() ? std::string{}
                                          : std::filesystem::path(m_desktop.sounds().back()).filename().string();
    }
    // The mask drops the alpha byte, so opaque 0xFF800000 compares equal to 0x800000.
    QRgb pixel(const BurnerWindow& window, int x, int y) const { return window.picture().pixel(x, y) & 0xFFFFFF; }

    platform::testing::FakeDesktop m_desktop;
    platform::testing::TempFolder m_folder;
    // Declared after m_folder because it is built from that folder's path. Destruction runs in
    // reverse, so the override goes before the folder.
    platform::testing::ProgramFolderOverride m_home{m_folder.path()};
};

} // namespace kivoburner::testing
