/*
 * Carries out the board operations through the window link, looking the board up by its window
 * class at each call, so no handle is kept between calls.
 */
#include "sim/ui/LinkClassBoard.h"

#include "platform/link/LessonRequest.h"
#include "platform/link/WindowLink.h"

#include <QDir>
#include <QProcess>
#include <QThread>

namespace kivosim {

namespace {

QString boardClass()
{
    return QString::fromLatin1(platform::link::kBoardClass);
}

} // namespace

LinkClassBoard::LinkClassBoard(QString programFolder) : m_programFolder(std::move(programFolder)) {}

bool LinkClassBoard::boardRunning()
{
    return platform::link::windowExists(boardClass());
}

// Returns without waiting for the board's window to appear; boardRunning() tells when it has.
void LinkClassBoard::startBoard()
{
    // An argument list, never a shell: the folder may hold any character.
    QProcess::startDetached(QDir(m_programFolder).filePath(QStringLiteral("KivoClass")), {QStringLiteral("kivosim")});
}

void LinkClassBoard::waitMs(int ms)
{
    // Blocks the calling thread, which handles no events meanwhile.
    QThread::msleep(static_cast<unsigned long>(ms));
}

bool LinkClassBoard::send(const std::string& text)
{
    platform::link::LinkMessage message;
    message.tag = 0;
    // The closing zero is sent too: "abc" makes 4 bytes.
    message.bytes = text + '\0';
    return platform::link::sendLinkMessage(boardClass(), message);
}

void LinkClassBoard::raiseBoard()
{
    platform::link::bringWindowToTop(boardClass());
}

} // namespace kivosim
