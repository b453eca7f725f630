// Shared main of every test binary: headless Qt, the C locale, the suite's fonts, fixed random seed, no real timers,
// a recording desktop so that no test can block on a modal box, and the folders tests look for files in.
#include "FakeDesktop.h"
#include "TextFit.h"
#include "platform/core/Random.h"
#include "platform/qt/Fonts.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Each test sees only the texts drawn while it runs.
class DrawnTextsPerTest final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::testing::DrawnTextLog::clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KIVO_SOURCE_DIR", KIVO_SOURCE_DIR, 0);
    setenv("KIVO_BIN_DIR", KIVO_BIN_DIR, 0);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    platform::fonts::useFormFontByDefault();
    platform::testing::DrawnTextLog::start();
    platform::Random::program().setFixedSeed(12345);
    platform::testing::FakeDesktop fallback;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrawnTextsPerTest);
    return RUN_ALL_TESTS();
}
