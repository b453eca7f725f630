#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace kivobench {

class AsyncLinkModel;

// "Asynchronous Serial Data Transfer": the terminal wired to the processor through the asynchronous link part.
// It shows what the link model holds (received text, status texts, lamps); Send hands the typed text to it.
class TerminalWindow : public QWidget {
    Q_OBJECT
public:
    TerminalWindow(QWidget* mainWindow, const AsyncLinkModel& link, std::function<void(const std::string&)> send);

    // Shown beside the main window.
    void showBesideMainWindow();
    // The model's texts and lamps again; the window is drawn again only when they changed.
    void refresh();

    QLineEdit* transmitField() const { return m_transmit; }
    QLineEdit* receiveField() const { return m_receive; }
    QPushButton* sendButton() const { return m_send; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_mainWindow;
    const AsyncLinkModel& m_link;
    QLineEdit* m_transmit;
    QLineEdit* m_receive;
    QPushButton* m_send;
    int m_setUpsSeen = 0;
    std::string m_shown; // the lamps and status texts as last drawn
};

} // namespace kivobench
