#include "HelpWindow.h"

#include "platform/qt/Widgets.h"

#include <QPlainTextEdit>

namespace kivodisasm {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_text(new QPlainTextEdit(this))
{
    setObjectName("HelpForm");
    setWindowTitle("Disassembler Help");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setFixedClientSize(this, 427, 273);
    platform::makeStayOnTop(this);
    m_text->setObjectName("HelpMemo");
    m_text->setGeometry(0, 0, 427, 273);
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setPlainText(helpText());
    platform::centreOnScreen(this);
}

QString HelpWindow::helpText()
{
    return QStringLiteral(
        "KivoDisasm turns a hex file of a PIC program back into assembler text.\n"
        "\n"
        "It disassembles INHX8M hex files with the extension .hex or .obj.\n"
        "\n"
        "1. Choose the processor in the device list.\n"
        "2. Choose the format (INHX8M, or INHX8S for a split pair) and press Open to pick the file.\n"
        "3. Press Start. The program creates a file with the extension .dis in the folder of the input file, "
        "under the same name.\n"
        "\n"
        "When a record is faulty, the disassembly stops: the offending line is shown with its line number, and "
        "the INHX8M record layout below it with the faulty part highlighted in red.\n"
        "\n"
        "INHX8S: the low bytes of the words are in a .hxl file and the high bytes in a .hxh file of the same name. "
        "Open the .hxl file; the pair is first merged into a temporary INHX8M file (.dsm) beside it.\n"
        "\n"
        "INHX8M record layout:\n"
        "    :BBAAAATTHHHH....HHHHCC\n"
        "BB    byte count: the number of data bytes in the record\n"
        "AAAA  start address of the record (byte address, twice the word address)\n"
        "TT    record type: 00 for data, 01 on the last line (end of file)\n"
        "HHHH  a data word, low byte first\n"
        "CC    checksum\n"
        "\n"
        "Adding a device to chipdat.txt (beside the program):\n"
        "[16F84]                 a header starts the device's section\n"
        "<False,1>               first line: 12-bit core True or False, number of 2K ROM pages (1 to 4)\n"
        "#0,INDF;0,TMR0;1,PCL;2  register names of RAM bank 0: NAME;ADDR in hex without leading zeros\n"
        "#1,TRISA;85             bank 1 gives full bank-1 addresses; bank 2 in the form of bank 0, bank 3 of "
        "bank 1\n"
        "%STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP   bit names of a register from bit 0 on; ? for a bit without a name\n"
        "A section needs its core line and at least three more lines, and ends at the next line holding \"[\". "
        "End the file with the line\n"
        "[ <, don't put anything past here\n");
}

} // namespace kivodisasm
