// A stand-in for the other program of a window link, run as a process of its own by the link tests:
//   linkpeer listen CLASS     listens as CLASS, prints "listening", then one line per message
//                             ("message TAG TEXT", or "raise"); ends on the text "quit" or after 30 s
//   linkpeer send CLASS TEXT  sends TEXT as a copy-data text; exit code 0 when delivered, 1 when nobody listens
#include "platform/link/WindowLink.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

using namespace platform::link;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "send") {
        return sendLinkMessage(args[2], textMessage(args[3].toStdString())) ? 0 : 1;
    }
    if (args.size() != 3 || args[1] != "listen") {
        std::fprintf(stderr, "usage: linkpeer listen CLASS | send CLASS TEXT\n");
        return 2;
    }
    WindowLinkListener listener(args[2]);
    listener.setOnMessage([](const LinkMessage& message) {
        const std::string text = messageText(message);
        std::printf("message %u %s\n", message.tag, text.c_str());
        std::fflush(stdout);
        if (text == "quit") {
            QCoreApplication::quit();
        }
    });
    listener.setOnRaise([] {
        std::printf("raise\n");
        std::fflush(stdout);
    });
    if (!listener.listen()) {
        std::printf("taken\n");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
