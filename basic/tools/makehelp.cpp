// Renders KivoLingo's help document, an HTML text in the repository, as the PDF the program opens.
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

// The argument count is tested before Qt starts, so a wrong call ends without needing a display
// platform.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makehelp INPUT.html OUTPUT.pdf\n");
        return 2;
    }
    // Laying out text needs the font system, which exists only once a QGuiApplication does.
    QGuiApplication app(argc, argv);
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makehelp: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(input.readAll()));
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    // Must precede print, which takes the page dimensions from the writer when it splits the
    // document into pages.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle("KivoLingo");
    document.print(&writer);
    return QFile::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
