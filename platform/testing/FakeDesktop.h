#pragma once

#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"

#include <deque>
#include <string>
#include <vector>

namespace platform::testing {

// Records every message box, beep, file dialog, opened document and played sound, and answers from a script.
// Installs itself for its lifetime and puts back what was installed before.
class FakeDesktop final : public MessageSink, public Desktop {
public:
    FakeDesktop();
    ~FakeDesktop() override;
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // Message boxes answer in this order; once the script is used up, with their first button.
    void answerNext(Answer answer) { m_answers.push_back(answer); }
    // File dialogs return these in order; once used up, they are cancelled.
    void chooseNext(std::string path) { m_files.push_back(std::move(path)); }
    void setWaveOutputs(int count) { m_waveOutputs = count; }
    // Whether openDocument succeeds, as a desktop without a browser would not.
    void setDocumentsOpen(bool open) { m_documentsOpen = open; }

    const std::vector<Message>& messages() const { return m_messages; }
    const std::vector<BeepKind>& beeps() const { return m_beeps; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return m_fileDialogs; }
    const std::vector<std::string>& documents() const { return m_documents; }
    const std::vector<std::string>& sounds() const { return m_sounds; }
    std::string lastMessage() const { return m_messages.empty() ? std::string{} : m_messages.back().text; }
    void clear();

    Answer show(const Message& message) override;
    void beep(BeepKind kind) override { m_beeps.push_back(kind); }
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    bool openDocument(const std::string& path) override;
    int waveOutputCount() override { return m_waveOutputs; }
    void playSound(const std::string& path) override { m_sounds.push_back(path); }
    void stopSound() override {}

private:
    MessageSink* m_previousSink;
    Desktop* m_previousDesktop;
    std::deque<Answer> m_answers;
    std::deque<std::string> m_files;
    int m_waveOutputs = 0;
    bool m_documentsOpen = true;
    std::vector<Message> m_messages;
    std::vector<BeepKind> m_beeps;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::vector<std::string> m_documents;
    std::vector<std::string> m_sounds;
};

} // namespace platform::testing
