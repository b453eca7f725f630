#pragma once

#include <string>

namespace kivosim {

// What the Enter Data dialog asks of the main window: refreshing its panels and the state the dialog does not own
// (the prescaler, the RAM page picture and its sound switch, the timers it paused). Every call has a harmless default.
class EnterDataListener {
public:
    virtual ~EnterDataListener() = default;
    // A register was written through the dialog (W is row 258); its panel shows `text`. Pins that depend on it
    // have already been recomputed.
    virtual void registerWritten(int /*row*/, const std::string& /*text*/) {}
    // A register row got a new label.
    virtual void labelChanged(int /*row*/, const std::string& /*name*/) {}
    // TMR0 was written: the prescaler count starts again from 0.
    virtual void prescalerCleared() {}
    // OPTION was written: the prescaler follows its PSA and PS bits.
    virtual void optionWritten() {}
    // The RAM page picture shows page 0 or 1.
    virtual void showRamPage(int /*page*/) {}
    // "&Visual" is checked and sound is on.
    virtual bool pageSoundWanted() const { return false; }
    // The dialog has closed: Timer2 and a waiting animation start again if it paused them.
    virtual void dialogClosed(bool /*accepted*/) {}
};

} // namespace kivosim
