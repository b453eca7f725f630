#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QWidget;

namespace platform {
class Panel;
}

namespace kivosim {

// What a double-click on a panel does.
enum class PanelEdit {
    None,     // shows state only
    Register, // opens the Enter Data dialog for its row
    W,        // the W entry
    Stack,    // shows or hides the Stack window
};

struct PanelSpec {
    const char* name;
    int x, y, width;
    const char* caption; // at start
    unsigned textRgb;    // 0xRRGGBB
    int pixels;          // bold font size
    PanelEdit edit;
    int row; // register row the panel opens (PanelEdit::Register / W)
};

// The register panels laid over the chip picture, at their places with their start captions.
const std::vector<PanelSpec>& registerPanelSpecs();

class RegisterPanels {
public:
    explicit RegisterPanels(QWidget* parent);

    platform::Panel* operator[](const QString& name) const { return m_panels.value(name); }
    const QHash<QString, platform::Panel*>& all() const { return m_panels; }

private:
    QHash<QString, platform::Panel*> m_panels;
};

} // namespace kivosim
