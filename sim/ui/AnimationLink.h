#pragma once

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace kivosim {

class AnimationView;
class RunControl;

// Joins a run control to the main window's own controls, found by their objectNames: the run buttons, the
// speed bar and the run's menu entries forward to the run control; after every tick the window's caption,
// menu checks, gauges and display panels are brought up to date. Nothing of the window is owned here.
class AnimationLink : public QObject {
    Q_OBJECT
public:
    AnimationLink(QWidget* window, RunControl& control, AnimationView* view);

    // Controls the window does not have (by objectName): they are left out, and listed here.
    const QStringList& missing() const { return m_missing; }
    void refresh();

private:
    void connectButton(const char* name, const std::function<void()>& action);
    void connectAction(const char* name, const std::function<void()>& action);
    void refreshMenus();
    void refreshPanels();
    void refreshStartUp();

    QWidget* m_window;
    RunControl& m_control;
    AnimationView* m_view;
    QStringList m_missing;
    std::uint64_t m_shownSerial = ~std::uint64_t{0};
    bool m_tutorialsEnabled = true;
};

} // namespace kivosim
