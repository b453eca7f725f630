#pragma once

#include "sim/core/ModuleSet.h"

#include <QObject>
#include <array>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QProgressBar;
class QWidget;

namespace kivosim {

class ModulePortAView;
class ModulePortBView;

// The port modules on the main window: the two module pictures, the charge gauge, the pull-up mark and the seven
// "&Modules" items, kept in step with the modules. The main window places the widgets, says whether sound is on
// and calls refresh() after a step or a tick.
class ModuleViews : public QObject, public ModuleListener {
    Q_OBJECT
public:
    ModuleViews(QWidget* parent, ModuleSet& modules);
    ~ModuleViews() override;

    // The menu's items in ModuleSet::Item order; each toggles its module and shows its check from the modules.
    void bindMenu(const std::array<QAction*, 7>& items);
    void setSoundOn(std::function<bool()> soundOn) { m_soundOn = std::move(soundOn); }
    // Called after the modules changed a picture or the pins (the port panels refresh from the register file).
    void setOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    ModulePortAView* portAView() const { return m_portA; }
    ModulePortBView* portBView() const { return m_portB; }
    QProgressBar* gauge() const { return m_gauge; }
    QLabel* pullupMark() const { return m_pullup; }
    void refresh();

    void modulesChanged() override;
    bool soundOn() const override { return m_soundOn && m_soundOn(); }

private:
    ModuleSet& m_modules;
    ModulePortAView* m_portA;
    ModulePortBView* m_portB;
    QProgressBar* m_gauge;
    QLabel* m_pullup;
    std::string m_pullupShown;
    std::array<QAction*, 7> m_items{};
    std::function<bool()> m_soundOn;
    std::function<void()> m_changed;
};

} // namespace kivosim
