// Shared main of every test binary: headless Qt, the C locale, fixed random seed, no real timers,
// a recording desktop so that no test can block on a modal box, and the folders tests look for files in.
#include "FakeDesktop.h"
#include "platform/core/Random.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KIVO_SOURCE_DIR", KIVO_SOURCE_DIR, 0);
    setenv("KIVO_BIN_DIR", KIVO_BIN_DIR, 0);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    platform::Random::program().setFixedSeed(12345);
    platform::testing::FakeDesktop fallback;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
