/*
 * Stands in for the message sink and the desktop while it lives: each request is recorded, then
 * answered from a queue or a preset value. Queued replies are used once, oldest first.
 */
#include "FakeDesktop.h"

namespace platform::testing {

FakeDesktop::FakeDesktop() : m_previousSink(messageSink()), m_previousDesktop(&desktop())
{
    setMessageSink(this);
    setDesktop(this);
}

FakeDesktop::~FakeDesktop()
{
    // Nested fakes must end in reverse order of creation, or an outdated pointer is put back.
    setMessageSink(m_previousSink);
    setDesktop(m_previousDesktop);
}

void FakeDesktop::clear()
{
    // Only the records go; queued answers, queued files and the preset values stay.
    m_messages.clear();
    m_beeps.clear();
    m_fileDialogs.clear();
    m_documents.clear();
    m_sounds.clear();
}

Answer FakeDesktop::show(const Message& message)
{
    m_messages.push_back(message);
    if (m_answers.empty()) {
        return defaultAnswer(message.buttons);
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<std::string> FakeDesktop::chooseFile(const FileDialogRequest& request)
{
    m_fileDialogs.push_back(request);
    if (m_files.empty()) {
        return std::nullopt;
    }
    std::string path = std::move(m_files.front());
    m_files.pop_front();
    return path;
}

bool FakeDesktop::openDocument(const std::string& path)
{
    m_documents.push_back(path);
    return m_documentsOpen;
}

} // namespace platform::testing
