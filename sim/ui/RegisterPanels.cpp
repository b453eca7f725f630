/*
 * Builds the main window's register panels from one table and keeps them for lookup by name. The
 * constructor turns each table entry into a panel on the given parent, with its place, caption,
 * font and colours. The entry also holds the double-click action and register row, which are not
 * used in building the panel. Names must be unique and match those used by callers, since a lookup
 * of an unknown name gives a null pointer.
 */
#include "RegisterPanels.h"

#include "CodePanel.h"
#include "lib/pic/Registers.h"
#include "platform/qt/Widgets.h"

namespace kivosim {
namespace {

// These are in the form QColor::fromRgb() takes, which ignores the missing alpha byte: kTeal,
// 0x008080, is red 0, green 128, blue 128.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kTeal = 0x008080;
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kGreen = 0x008000;
constexpr unsigned kMaroon = 0x800000;
constexpr unsigned kPurple = 0x800080;
constexpr int kPanelHeight = 21;

} // namespace

const std::vector<PanelSpec>& registerPanelSpecs()
{
    using E = PanelEdit;
    // Built on the first call and shared after that, so the returned reference stays valid. For
    // example, PclathPan stands at (148, 18), is 60 wide, starts with "0" in red 11-pixel type and
    // opens the PCLATH row. PAOutPan and PAInPan share the PORTA row, so a row does not identify a
    // panel; the name does.
    static const std::vector<PanelSpec> specs{
        {"PclathPan", 148, 18, 60, "0", kRed, 11, E::Register, Row::PCLATH},
        {"PclPan", 224, 18, 60, "0", kRed, 11, E::Register, Row::PCL},
        {"RtccPan", 415, 18, 60, "0", kRed, 11, E::Register, Row::TMR0},
        {"EeconPan", 415, 81, 60, "0", kRed, 11, E::Register, Row::EECON1},
        {"EedataPan", 415, 114, 60, "0", kRed, 11, E::Register, Row::EEDATA},
        {"EeadrPan", 415, 147, 60, "0", kRed, 11, E::Register, Row::EEADR},
        {"IntconPan", 274, 147, 76, "0", kRed, 13, E::Register, Row::INTCON},
        {"PAOutPan", 415, 213, 60, "0", kRed, 11, E::Register, Row::PORTA},
        {"PAInPan", 415, 246, 60, "31", kRed, 11, E::Register, Row::PORTA},
        {"PATrisPan", 415, 279, 60, "31", kRed, 11, E::Register, Row::TRISA},
        {"PBOutPan", 415, 326, 60, "0", kRed, 11, E::Register, Row::PORTB},
        {"PBInPan", 415, 359, 60, "255", kRed, 11, E::Register, Row::PORTB},
        {"PBTrisPan", 415, 392, 60, "255", kRed, 11, E::Register, Row::TRISB},
        {"FSRPan", 133, 281, 60, "0", kRed, 11, E::Register, Row::FSR},
        {"OptionPan", 260, 281, 76, "255", kRed, 13, E::Register, Row::OPTION},
        {"StatusPan", 269, 392, 76, "00000000", kRed, 13, E::Register, Row::STATUS},
        {"WRegPan", 21, 392, 60, "0", kRed, 11, E::W, Row::W},
        {"StackPan", 284, 76, 60, "-", kPurple, 11, E::Stack, 0},
        {"RamAdPan", 193, 213, 60, "12", kTeal, 11, E::None, 0},
        {"RamDataPan", 260, 213, 60, "0", kRed, 11, E::None, 0},
        {"ALUPan", 113, 392, 60, "0", kBlack, 11, E::None, 0},
        {"PCPan", 186, 76, 60, "0000", kRed, 11, E::None, 0},
        {"PromPan", 60, 76, 60, "0%", kBlue, 11, E::None, 0},
        {"CodePan", 20, 147, 224, "Code space vacant.", kGreen, 11, E::None, 0},
        {"LevelPan", 336, 47, 30, "0", kRed, 11, E::None, 0},
        {"CyclesPan", 147, 117, 28, "0", kMaroon, 11, E::None, 0},
    };
    return specs;
}

RegisterPanels::RegisterPanels(QWidget* parent)
{
    for (const PanelSpec& spec : registerPanelSpecs()) {
        const QRect place(spec.x, spec.y, spec.width, kPanelHeight);
        const QString caption = QString::fromLatin1(spec.caption);
        platform::Panel* panel = nullptr;
        // The font size in CodePan's entry is not applied, unlike that of the other panels.
        if (QString::fromLatin1(spec.name) == QLatin1String("CodePan")) {
            panel = new CodePanel(parent, spec.name, place, caption); // sizes its own text
            panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            panel = new platform::Panel(parent, spec.name, place, caption);
            panel->setFontPixelSize(spec.pixels, true);
        }
        panel->setColours(Qt::white, QColor::fromRgb(spec.textRgb));
        // The hash only refers to the panels, which belong to the parent widget, so the pointers
        // are good only as long as that widget lives. A second entry with the same name would
        // replace the first in the hash.
        m_panels.insert(spec.name, panel);
    }
}

} // namespace kivosim
