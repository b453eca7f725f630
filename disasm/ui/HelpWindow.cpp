/*
 * Builds a small fixed-size dialog around one read-only text box that fills it. The constructor
 * does all the work: it sets the window up, gives the box its place and loads the text from
 * helpText, after which nothing here changes. helpText is static and uses no window, so the text
 * can be had without building the dialog.
 */
#include "HelpWindow.h"

#include "platform/qt/Widgets.h"

#include <QPlainTextEdit>

namespace kivodisasm {

// The text box gets the dialog as its parent, so Qt deletes it together with the dialog and no
// destructor is needed.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_text(new QPlainTextEdit(this))
{
    setObjectName("HelpForm");
    setWindowTitle("Disassembler Help");
    // setWindowFlags replaces the whole set of flags, so it comes before makeStayOnTop, whose
    // effect a later call could undo. The fixed-size hint acts on Windows only; the fixed client
    // size below does not rely on it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setFixedClientSize(this, 427, 273);
    platform::makeStayOnTop(this);
    m_text->setObjectName("HelpMemo");
    // No layout manages the box, so its size has to be kept equal to the client size given above
    // by hand.
    m_text->setGeometry(0, 0, 427, 273);
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Set as plain text because entries such as <False,2> would be taken for tags in rich text.
    m_text->setPlainText(helpText());
    // Centring comes last, once the window has its final size.
    platform::centreOnScreen(this);
}

QString HelpWindow::helpText()
{
    // The compiler joins these pieces into one string, so a line ends only where \n stands; a
    // piece without it runs on into the next.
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
        "Adding a device to chipdat.txt (the file beside the program):\n"
        "\n"
        "Each device has a section that starts with its name in brackets, such as\n"
        "    [16F84]\n"
        "The name appears in the device list.\n"
        "\n"
        "The first line of the section gives the core and the number of 2K ROM pages (1 to 4):\n"
        "    <False,2>    14-bit core (such as the 16F84's), two ROM pages\n"
        "    <True,1>     12-bit core (such as the 16C54's), one ROM page\n"
        "\n"
        "Register names, one line per RAM bank (0 to 3), each entry NAME;ADDR with the address in hex "
        "without leading zeros:\n"
        "    #0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,OSCCAL;5,GPIO;6\n"
        "    #1,OPTION_REG;81,TRISA;85\n"
        "Bank 1 lines give the full bank-1 address (81 for 81h), bank 2 lines the address as in bank 0 and "
        "bank 3 lines as in bank 1.\n"
        "\n"
        "Bit names of a register, from bit 0 on, with ? for a bit without a name:\n"
        "    %STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP\n"
        "    %STATUS,C,DC,Z,PD,TO,PA0,?,GPWUF\n"
        "\n"
        "A section needs its first line and at least three more lines, and ends at the next line that holds "
        "\"[\". End the file with the line\n"
        "    [ <, don't put anything past here\n");
}

} // namespace kivodisasm
