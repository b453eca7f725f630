/*
 * Keeps the port modules' widgets and menu checks in step with the module set. The constructor
 * registers this object as the set's listener, so a change arrives at modulesChanged(), which
 * updates the widgets first and runs the window's callback after that. A menu item toggles its
 * module and then refreshes in the same way.
 */
#include "ModuleViews.h"

#include "ModulePictures.h"
#include "ModulePortAView.h"
#include "ModulePortBView.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>

namespace kivosim {

ModuleViews::ModuleViews(QWidget* parent, ModuleSet& modules)
    : QObject(parent), m_modules(modules), m_portA(new ModulePortAView(parent, modules)),
      m_portB(new ModulePortBView(parent, modules)), m_gauge(new QProgressBar(parent)), m_pullup(new QLabel(parent))
{
    setObjectName("ModuleViews");
    m_gauge->setObjectName("Chargegage");
    m_gauge->setOrientation(Qt::Vertical);
    m_gauge->setRange(0, 100);
    m_gauge->setTextVisible(false);
    m_gauge->resize(12, 91);
    m_pullup->setObjectName("Pupanel");
    m_pullup->resize(modulePicture("pupa").size());
    m_modules.setListener(this);
    refresh();
}

ModuleViews::~ModuleViews()
{
    // The module set is still called here to withdraw the listener, so it has to outlive this
    // object.
    m_modules.setListener(nullptr);
}

void ModuleViews::bindMenu(const std::array<QAction*, 7>& items)
{
    m_items = items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = items[i];
        if (!action) {
            continue;
        }
        connect(action, &QAction::triggered, this, [this, i] {
            m_modules.toggle(static_cast<ModuleSet::Item>(i));
            refresh(); // the check shows the module, also when the toggle did nothing
        });
    }
    refresh();
}

void ModuleViews::refresh()
{
    m_portA->refresh();
    m_portB->refresh();
    const ModulePortA& portA = m_modules.portA();
    m_gauge->setVisible(portA.gaugeShown());
    m_gauge->setValue(portA.gaugeValue());
    m_pullup->setVisible(m_modules.pullupOn());
    const std::string mark = m_modules.pullup().picture();
    // The pixmap is built again only when the picture name differs from the one last shown.
    if (mark != m_pullupShown) {
        m_pullupShown = mark;
        m_pullup->setPixmap(QPixmap::fromImage(modulePicture(QString::fromStdString(mark))));
    }
    // Entries are null until bindMenu() has run, as in the constructor's own refresh().
    // setChecked() does not emit triggered(), so updating a check cannot toggle the module again.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]) {
            m_items[i]->setChecked(m_modules.checked(static_cast<ModuleSet::Item>(i)));
        }
    }
}

void ModuleViews::modulesChanged()
{
    refresh();
    if (m_changed) {
        m_changed();
    }
}

} // namespace kivosim
