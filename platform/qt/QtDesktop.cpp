/*
 * Serves the platform's requests for message boxes, beeps, file dialogs, documents and sounds with
 * Qt's own classes. Platform enums and filter texts are translated into Qt's, and the user's
 * choice is translated back. Dialogs run modally, so show() and chooseFile() return only once the
 * user has closed them. Sound depends on KIVO_HAVE_MULTIMEDIA: without it no output is counted,
 * and playing or stopping does nothing.
 */
#include "QtDesktop.h"

#include "platform/core/ProgramFolder.h"

#include <filesystem>

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#ifdef KIVO_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#else
// Gives the name a complete type in a build without Qt Multimedia, which the smart pointer in
// m_sound needs in order to destroy what it owns.
class QSoundEffect {};
#endif

namespace platform {

// "Hex Files|*.hex;*.h|All (*.*)|*.*" becomes "Hex Files (*.hex *.h);;All (*.*)".
QString qtFileFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    // Captions and patterns come in pairs; a last caption without patterns is dropped, and an
    // empty filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Many captions already name their patterns, as in "Hex Files (*.hex)".
        const bool named = parts[i].contains(QLatin1Char('('));
        entries << (named ? parts[i] : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return entries.join(QStringLiteral(";;"));
}

QtDesktop::QtDesktop() = default;
QtDesktop::~QtDesktop() = default;

Answer QtDesktop::show(const Message& message)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title = QApplication::applicationName();
    switch (message.type) {
    case MessageType::Error:
        icon = QMessageBox::Critical;
        title = QStringLiteral("Error");
        break;
    case MessageType::Warning:
        icon = QMessageBox::Warning;
        title = QStringLiteral("Warning");
        break;
    case MessageType::Information:
        icon = QMessageBox::Information;
        title = QStringLiteral("Information");
        break;
    case MessageType::Confirmation:
        icon = QMessageBox::Question;
        title = QStringLiteral("Confirm");
        break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (message.buttons) {
    case MessageButtons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case MessageButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MessageButtons::YesCancel:
        buttons = QMessageBox::Yes | QMessageBox::Cancel;
        break;
    }
    // The active window becomes the parent, so the box stays above it; with no active window the
    // box stands alone.
    QMessageBox box(icon, title, QString::fromStdString(message.text), buttons, QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Covers the Ok button and any result without a case of its own.
    default:
        return Answer::Ok;
    }
}

// The kind is ignored: every beep is the system's one sound.
void QtDesktop::beep(BeepKind)
{
    QApplication::beep();
}

std::optional<std::string> QtDesktop::chooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDir), qtFileFilter(request.filter));
    dialog.setAcceptMode(request.kind == FileDialogRequest::Kind::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening accepts only one that does.
    dialog.setFileMode(request.kind == FileDialogRequest::Kind::Save ? QFileDialog::AnyFile
                                                                     : QFileDialog::ExistingFile);
    // Qt appends this suffix to a name typed without an extension.
    if (!request.defaultExt.empty()) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

bool QtDesktop::openDocument(const std::string& path)
{
    // fromLocalFile() escapes characters such as "#" that would otherwise be read as part of the
    // URL's syntax. The result tells whether the request was passed on, not whether the document
    // could be read.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

int QtDesktop::waveOutputCount()
{
#ifdef KIVO_HAVE_MULTIMEDIA
    return static_cast<int>(QMediaDevices::audioOutputs().size());
#else
    return 0;
#endif
}

void QtDesktop::playSound(const std::string& path)
{
#ifdef KIVO_HAVE_MULTIMEDIA
    // Made at the first sound and then kept, so stopSound() can reach it and a later sound takes
    // over the same object.
    if (!m_sound) {
        m_sound = std::make_unique<QSoundEffect>();
    }
    // Programs name their wave files as on Windows, whatever the case of the file beside them.
    const std::filesystem::path named(path);
    // A path with a folder, or a bare name found in the current directory, is used as given; any
    // other bare name is left to fileInProgramFolder().
    const std::filesystem::path file =
        named.has_parent_path() || std::filesystem::exists(named) ? named : fileInProgramFolder(path);
    m_sound->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    m_sound->play();
#else
    (void)path;
#endif
}

void QtDesktop::stopSound()
{
#ifdef KIVO_HAVE_MULTIMEDIA
    // Null until something has been played.
    if (m_sound) {
        m_sound->stop();
    }
#endif
}

} // namespace platform
