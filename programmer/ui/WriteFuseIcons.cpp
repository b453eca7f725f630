// Writes the fuse icon pictures that picps.ini names into a folder, so they lie beside the program.
#include "BurnerArt.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const char* name : {"code.bmp", "osc.bmp", "wdte.bmp", "pwrte.bmp", "boden.bmp", "mpeen.bmp", "mclre.bmp",
                             "lvp.bmp", "cpd.bmp"}) {
        if (!kivoburner::fuseIconPicture(QString::fromLatin1(name))
                 .save(folder.filePath(QString::fromLatin1(name)), "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
