#pragma once

#include "disasm/core/DeviceFile.h"
#include "disasm/core/Disassembler.h"

#include <sstream>
#include <string>

namespace kivodisasm::fixtures {

// A 16F84 section as the shipped device file has it, with a bank-2/3 line for the page comments.
inline Device f84Device(int pages = 1)
{
    Device device;
    device.section = {
        "<False," + std::to_string(pages) + ">",
        "#0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,PORTA;5,PORTB;6,EEDATA;8,EEADR;9,PCLATH;A,INTCON;B",
        "#1,OPTION_REG;81,TRISA;85,TRISB;86,EECON1;88,EECON2;89",
        "%STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP",
        "%INTCON,RBIF,INTF,T0IF,RBIE,INTE,T0IE,EEIE,GIE",
    };
    device.romPageCount = pages;
    return device;
}

inline Device c54Device()
{
    Device device;
    device.section = {"<True,1>", "#0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,PORTA;5,PORTB;6",
                      "%STATUS,C,DC,Z,PD,TO,PA0,PA1,PA2", "%PORTB,RB0,RB1,RB2,RB3,RB4,RB5,RB6,RB7"};
    device.twelveBitCore = true;
    return device;
}

struct Run {
    PassResult check;
    PassResult build;
    std::string output;
};

// Both passes over a hex text, as the Start command runs them.
inline Run disassemble(const std::string& hex, const Device& device, const std::string& name = "16F84")
{
    Run run;
    Disassembler disassembler(device, name);
    disassembler.decoder().reset();
    std::istringstream first(hex);
    run.check = disassembler.DissassembleData(0, first, nullptr);
    if (run.check.code == 0) {
        std::istringstream second(hex);
        std::ostringstream out;
        run.build = disassembler.DissassembleData(1, second, &out);
        run.output = out.str();
    }
    return run;
}

} // namespace kivodisasm::fixtures
