/*
 * Checks how projects and tables are written as text, read back and refused, first on string
 * streams and then through the save, open and close commands of an Assembler. The stream tests pin
 * down the layout: CR LF lines, a header line in a table file, six cell lines for a code row and a
 * last line with the current address. The command tests run against a FakeDesktop that hands out
 * queued answers and file names, so answerNext and chooseNext must come before the click that uses
 * them. Files go to a TempFolder, and a refused open must leave the workspace as it was.
 */
#include "asm/core/ProjectFiles.h"
#include "AsmTestSupport.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <filesystem>

using namespace kivoasm;
using namespace kivoasm::testing;
using platform::testing::FakeDesktop;
using platform::testing::TempFolder;

namespace {

// Splits at LF and strips the CR, so an empty cell written as a bare CR LF comes back as an empty
// string and still counts as a line. The final line end adds no extra entry, which lets the tests
// compare exact line counts.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // EXPECT is needed here because the ASSERT macros of GoogleTest only work in functions
        // that return void. The loop therefore goes on after a failure, and the check below keeps
        // pop_back off an empty string.
        EXPECT_FALSE(line.empty() || line.back() != '\r') << "line not ended by CR LF: " << line;
        if (!line.empty()) {
            line.pop_back();
        }
        result.push_back(line);
    }
    return result;
}

// A small program: labels, a forward jump left waiting, RAM and constant edits, a comment.
void buildProgram(Assembler& a)
{
    Workspace& ws = a.workspace();
    // The labels go into the tables before any key is pressed, because the presses below pick them
    // by name. Row 17 of the RAM table is address 0C, so COUNT stands for that register.
    ws.jump.setCell(3, 1, "Loop");
    ws.jump.setCell(4, 1, "Never");
    ws.ram.setCell(17, 1, "COUNT");
    ws.ram.setCell(17, 2, "D");
    // Six OKs give rows 0 to 5: bsf at Start, clrf, decfsz at Loop, goto Loop, goto Never and
    // movlw. The current address ends at 6, and the jump to the undefined Never sits at address
    // 0004; later tests rely on both numbers.
    pressAll(a, {"L:Start", "bsf",    "R:STATUS", "C:rp0",   "#bank 1", "OK", "clrf", "R:TRISB",
                 "OK",      "L:Loop", "decfsz",   "R:COUNT", "F",       "OK", "goto", "L:Loop",
                 "OK",      "goto",   "L:Never",  "OK",      "movlw",   "A",  "A:k",  "OK"});
}

} // namespace

TEST(ProjectFiles, ExtractFileNameTakesTheStem)
{
    // The stem ends at the first dot after the last slash, not at the last dot, so prog.new.bls
    // and prog.bls belong to the same project. A name that begins with a dot has an empty stem.
    EXPECT_EQ(ExtractFileName("/home/me/prog.new.bls"), "prog");
    EXPECT_EQ(ExtractFileName("/home/me/prog"), "prog");
    EXPECT_EQ(ExtractFileName("prog.lst"), "prog");
    EXPECT_EQ(ExtractFileName("/home/me/.hidden"), "");
    const std::string deep = "/a/very/long/folder/name/that/goes/on/and/on/for/more/than/forty/one/chars/x.bls";
    EXPECT_EQ(ExtractFileName(deep), "x"); // no cut to 41 characters
}

TEST(ProjectFiles, EmptyProjectHas6144CellLinesAndTheAddress)
{
    Assembler a;
    startUp(a);
    std::ostringstream out;
    writeProjectFile(out, a.workspace(), 0);
    const auto text = lines(out.str());
    // 1024 rows of 6 cells make 6144 lines, and the current address is one more. Row r starts at
    // index 6 * r with its address cell, so row 1023 starts at 6138 with 03FF and its last cell is
    // index 6143.
    ASSERT_EQ(text.size(), 6145u);
    EXPECT_EQ(text[0], "0000");
    EXPECT_EQ(text[1], "{}");
    EXPECT_EQ(text[6 * 1023], "03FF");
    EXPECT_EQ(text[6143], "{}");
    EXPECT_EQ(text[6144], "0");
    for (std::size_t i = 0; i < 6144; ++i) {
        // Indexes divisible by 6 hold row addresses; the other five cells of a row are empty and
        // are written as {} rather than as a blank line.
        if (i % 6 != 0) {
            ASSERT_EQ(text[i], "{}") << i;
        }
    }
}

TEST(ProjectFiles, DefaultTablesFiles)
{
    Assembler a;
    startUp(a);
    std::ostringstream ram;
    writeTableFile(ram, TableId::Ram, a.workspace().ram);
    const auto ramLines = lines(ram.str());
    // The header line is followed by 84 rows of address, label and watch letter, 253 lines in
    // total. The column titles in row 0 are not written, so index 1 is already the address of row
    // 1.
    ASSERT_EQ(ramLines.size(), 1u + 84 * 3);
    EXPECT_EQ(ramLines[0], "RAM");
    EXPECT_EQ(ramLines[1], "00");
    EXPECT_EQ(ramLines[2], "INDF");
    EXPECT_EQ(ramLines[3], "");
    std::ostringstream jump;
    writeTableFile(jump, TableId::Jump, a.workspace().jump);
    // Neither default label has an address yet, so a blank line stands before each name. Writing
    // stops after the last used row instead of filling the file up to the table's size.
    EXPECT_EQ(jump.str(), "jump\r\n\r\nStart\r\n\r\nIRQVector\r\n");
    std::ostringstream constants;
    writeTableFile(constants, TableId::Constants, a.workspace().constants);
    // One header line and 40 constants of two lines, value and label, make 81.
    EXPECT_EQ(lines(constants.str()).size(), 81u);
}

TEST(ProjectFiles, TableWithAHoleIsWrittenAndReadWhole)
{
    Table jump(2, 254);
    // Row 0 holds the column titles. They are not in the file, so for the comparison at the end to
    // succeed the reader has to take them from the table passed to it.
    jump.setCell(0, 1, "LABEL");
    jump.setCell(2, 1, "IRQVector"); // row 1 emptied by a deleted label
    // Rows 3 and 4 are left empty as well. Empty rows inside the used range must be written as
    // blank lines, otherwise Loop would come back in a lower row and the tables would differ.
    jump.setCell(5, 0, "0010");
    jump.setCell(5, 1, "Loop");
    jump.setCell(300, 1, "Extra"); // past the shown rows
    std::ostringstream out;
    writeTableFile(out, TableId::Jump, jump);
    std::istringstream in(out.str());
    const auto read = readTableFile(in, TableId::Jump, jump, "x.jtf");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(*read.value, jump);
}

TEST(ProjectFiles, ReadersRefuseMalformedFilesNamingTheLine)
{
    struct Case {
        TableId table;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {TableId::Ram, "ram\r\n05\r\nPORTA\r\n\r\n", "Ram File data not compatable."},
        {TableId::Jump, "", "Jump File data not compatable."},
        {TableId::Constants, "const\r\n", "Constant File data not compatable."},
        {TableId::Constants, "constants\r\n256\r\nbig\r\n", "t.cnf, line 2: '256' is not a value 0 to 255."},
        {TableId::Constants, "constants\r\n1\r\nbad label\r\n", "t.cnf, line 3: 'bad label' is not a valid label."},
        {TableId::Jump, "jump\r\n0400\r\nFar\r\n", "t.cnf, line 2: '0400' is not an address."},
        {TableId::Ram, "RAM\r\n0C\r\nCOUNT\r\nX\r\n", "t.cnf, line 4: 'X' is not D, B or H."},
        {TableId::Ram, "RAM\r\nZZ\r\nCOUNT\r\n\r\n",
         "t.cnf, line 2: 'ZZ' is not a register address of two hex digits."},
        // Three digits are no register address of this chip: 00C would have built a write to INDF.
        {TableId::Ram, "RAM\r\n00C\r\nCOUNT\r\n\r\n",
         "t.cnf, line 2: '00C' is not a register address of two hex digits."},
        {TableId::Ram, "RAM\r\n0C\r\n", "t.cnf, line 3: the file ends inside an entry."},
        {TableId::Constants, "constants\r\n5\r\n", "t.cnf, line 3: the file ends inside an entry."},
        {TableId::Constants, "constants\r\n\r\nfive\r\n", "t.cnf, line 2: the constant five has no value."},
        {TableId::Jump, "jump\r\n0001\r\nLoop\r\n0002\r\nLOOP\r\n", "t.cnf, line 5: the label LOOP is there twice."},
        {TableId::Jump, "jump\r\n\r\nend\r\n", "t.cnf, line 3: end is a predefined label and cannot be used."},
        {TableId::Ram, "RAM\r\n0C\r\nhigh\r\n\r\n", "t.cnf, line 3: high is a predefined label and cannot be used."},
        {TableId::Constants, "constants\r\n1\r\nTitle\r\n",
         "t.cnf, line 3: Title is a predefined label and cannot be used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        const auto read = readTableFile(in, c.table, Table(3, 84), "t.cnf");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, c.error);
    }
    // A one-digit register address can only mean 0C, not C0.
    std::istringstream oneDigit("RAM\r\nC\r\nCOUNT\r\n\r\n");
    // The digit is padded on the left while reading, so the table holds the two-digit form that
    // the rest of the program compares with.
    const auto read = readTableFile(oneDigit, TableId::Ram, Table(3, 84), "t.rlf");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->cell(1, 0), "0C");
    EXPECT_EQ(read.value->cell(1, 1), "COUNT");
}

TEST(ProjectFiles, ProjectReaderRefusesMalformedFiles)
{
    Assembler a;
    startUp(a);
    std::ostringstream out;
    writeProjectFile(out, a.workspace(), 3);
    // The whole text is kept so that the broken variants below differ from a readable file in a
    // single place. It ends in 3 and CR LF, three characters, which is what the size() - 3 cuts
    // remove.
    const std::string good = out.str();
    struct Case {
        std::string text;
        std::string error;
    };
    std::string badCode = good;
    badCode.replace(6, 2, "30G1"); // row 0's code cell
    std::string badAddress = good;
    badAddress.replace(0, 4, "0001");
    // The current address may be 1024, one past the last row 1023, but 1025 is refused. A cut
    // after 1000 characters lands inside a row; a row takes 26 characters here, so 38 rows are
    // whole and the rest is not. For that case only the start of the message is given.
    const Case cases[] = {
        {good.substr(0, good.size() - 3), "p.bls, line 6145: the current address (0 to 1024) is missing."},
        {good.substr(0, good.size() - 3) + "1025\r\n", "p.bls, line 6145: the current address (0 to 1024) is missing."},
        {good.substr(0, 1000), "p.bls, line "},
        {badCode, "p.bls, line 2: '30G1' is not a code word."},
        {badAddress, "p.bls, line 1: expected the address 0000."},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const auto read = readProjectFile(in, "p.bls");
        EXPECT_FALSE(read.value);
        // Compares only as much of the message as the case spells out, which lets the cut file
        // leave its line number open.
        EXPECT_EQ(read.error.substr(0, c.error.size()), c.error);
    }
    std::istringstream in(good);
    const auto read = readProjectFile(in, "p.bls");
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->currentAddress, 3);
}

TEST(ProjectCommands, SaveAndOpenGiveBackTheSameGridAndTables)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    buildProgram(a);
    // Start is removed from the jump table and from the code row together. Opening checks that a
    // label in the jump file stands at its address in the grid, so the two have to agree for the
    // file to be read back.
    a.workspace().jump.setCell(1, 1, ""); // a hole before the other labels
    a.workspace().jump.setCell(1, 0, "");
    a.workspace().code[0][LabelCol].clear();
    desktop.answerNext(platform::Answer::Yes); // the goto to Never waits for its label
    desktop.chooseNext(folder.file("prog.new.bls").string());
    a.saveClick();
    // The only question is about the missing label. The folder is still empty, so nothing is asked
    // about replacing files.
    EXPECT_EQ(desktop.messages().size(), 1u);
    // rfind with position 0 is a starts-with test; the rest of the wording is left open.
    EXPECT_EQ(desktop.messages()[0].text.rfind("Target Label missing at address 0004. ", 0), 0u);
    EXPECT_FALSE(a.anyChange());
    EXPECT_EQ(a.windowCaption(), "KivoAsm 16F84 Assembler [ prog ]");
    for (const char* name : {"prog.bls", "prog.jtf", "prog.rlf", "prog.cnf"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
    }
    // A copy, taken after the save, so that the second Assembler is compared with what went to
    // disk.
    const Workspace saved = a.workspace();

    Assembler b;
    startUp(b);
    desktop.chooseNext(folder.file("prog.lst").string()); // any file of the stem opens the project
    b.openClick();
    // Both Assemblers share this desktop, so a count that is still 1 means that opening raised no
    // message of its own.
    EXPECT_EQ(desktop.messages().size(), 1u) << desktop.lastMessage();
    EXPECT_EQ(b.workspace().code, saved.code);
    EXPECT_EQ(b.workspace().jump, saved.jump);
    EXPECT_EQ(b.workspace().ram, saved.ram);
    EXPECT_EQ(b.workspace().constants, saved.constants);
    // Loop is still in row 3 although row 1 is empty: the hole survives the files and no label
    // moves up.
    EXPECT_EQ(b.workspace().jump.cell(3, 1), "Loop");
    EXPECT_EQ(b.currentAddress(), 6);
    EXPECT_EQ(b.panels().address, "0006");
    EXPECT_EQ(b.windowCaption(), "KivoAsm 16F84 Assembler [ prog ]");
    EXPECT_EQ(b.projectName(), "prog");
    EXPECT_EQ(desktop.fileDialogs().back().title, "Open Project");
    EXPECT_EQ(desktop.fileDialogs().back().filter, "Project Files (*.bls)|*.bls|All Files (*.*)|*.*");
}

TEST(ProjectCommands, MalformedProjectLosesNothingInMemory)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    buildProgram(a);
    const Workspace before = a.workspace();
    folder.write("bad.bls", "0000\r\n{}\r\n");
    desktop.chooseNext(folder.file("bad.bls").string());
    a.openClick();
    EXPECT_EQ(desktop.lastMessage().rfind(folder.file("bad.bls").string() + ", line 3: ", 0), 0u)
        << desktop.lastMessage();
    EXPECT_EQ(a.workspace().code, before.code);
    EXPECT_EQ(a.currentAddress(), 6);
    EXPECT_EQ(a.windowCaption(), "KivoAsm 16F84 Assembler [ Untitled ]");
}

TEST(ProjectCommands, AnyFaultyFileOfAProjectLeavesTheOpenProjectWhole)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler saved;
    startUp(saved);
    buildProgram(saved);
    desktop.chooseNext(folder.file("p.bls").string());
    saved.saveClick();
    const std::string jump = folder.read("p.jtf");
    const std::string start = "\r\nStart\r\n";
    // Stops the test here if the entry is not found, because replace with a position of npos would
    // throw.
    ASSERT_NE(jump.find("0000" + start), std::string::npos) << jump;
    std::string moved = jump;
    // Moves Start from address 0000 to 0003. Row 3 of the program is the goto to Loop and carries
    // no label, so the jump file reads well by itself but contradicts the grid.
    moved.replace(moved.find("0000" + start), 4, "0003");
    struct Case {
        const char* name;
        const char* file;
        std::string contents; // empty: the file is missing
        std::string message;
    };
    const Case cases[] = {
        {"a missing table", "p.cnf", "",
         "Cannot open the file " + folder.file("p.cnf").string() + ": No such file or directory."},
        {"an incompatible table", "p.rlf", "ram\r\n",
         folder.file("p.rlf").string() + ": Ram File data not compatable."},
        {"a damaged table", "p.cnf", "constants\r\n\r\nfive\r\n",
         folder.file("p.cnf").string() + ", line 2: the constant five has no value."},
        {"a label at a row that does not hold it", "p.jtf", moved,
         folder.file("p.jtf").string() + ", line 2: the label Start is not at address 0003 of the project."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder broken;
        for (const char* name : {"p.bls", "p.jtf", "p.rlf", "p.cnf"}) {
            broken.write(name, folder.read(name));
        }
        // The file is removed first and written again only if the case has contents. Empty
        // contents therefore mean a missing file, and an existing file of zero length cannot be
        // expressed here.
        std::filesystem::remove(broken.file(c.file));
        if (!c.contents.empty()) {
            broken.write(c.file, c.contents);
        }
        std::string message = c.message;
        // The expected messages were built with the path of the first folder, while the damaged
        // copy lies in a folder of its own, so the path is exchanged before the comparison.
        message.replace(message.find(folder.path().string()), folder.path().string().size(), broken.path().string());

        Assembler a;
        startUp(a);
        // Gives this Assembler unsaved code and a RAM label of its own. Whichever file is at
        // fault, the four comparisons below would show a project that was replaced only in part.
        pressAll(a, {"nop", "OK"});
        a.workspace().ram.setCell(17, 1, "KEPT");
        const Workspace before = a.workspace();
        desktop.chooseNext(broken.file("p.bls").string());
        a.openClick();
        EXPECT_EQ(desktop.lastMessage(), message);
        EXPECT_EQ(a.workspace().code, before.code);
        EXPECT_EQ(a.workspace().jump, before.jump);
        EXPECT_EQ(a.workspace().ram, before.ram);
        EXPECT_EQ(a.workspace().constants, before.constants);
        EXPECT_EQ(a.windowCaption(), "KivoAsm 16F84 Assembler [ Untitled ]");
        EXPECT_TRUE(a.codeChanged());
    }
}

TEST(ProjectCommands, SaveAsksBeforeReplacingAnyFileOfTheProject)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    pressAll(a, {"L:Start", "nop", "OK"});
    desktop.chooseNext(folder.file("p.bls").string());
    a.saveClick();
    // The contents of the first save, made into an empty folder. Later comparisons with it tell
    // whether a save really reached the disk.
    const std::string project = folder.read("p.bls");

    // Typed without its extension, the name passes the dialog without a question about p.bls.
    pressAll(a, {"nop", "OK"});
    desktop.chooseNext(folder.file("p").string());
    desktop.answerNext(platform::Answer::No);
    a.saveClick();
    // All seven files of the project are named, p.bls among them, since the name p did not match
    // it in the dialog. After No the file on disk is unchanged and the change mark stays.
    EXPECT_EQ(desktop.lastMessage(),
              "Saving replaces the existing files p.bls, p.lst, p.jtf, p.rlf, p.cnf, p.hex, p.asm. Replace them?");
    EXPECT_EQ(folder.read("p.bls"), project);
    EXPECT_TRUE(a.codeChanged());

    desktop.chooseNext(folder.file("p.bls").string());
    desktop.answerNext(platform::Answer::Yes);
    a.saveClick();
    // This time the chosen name is p.bls itself, so the question leaves that file out and names
    // the other six.
    EXPECT_EQ(desktop.lastMessage(),
              "Saving replaces the existing files p.lst, p.jtf, p.rlf, p.cnf, p.hex, p.asm. Replace them?");
    EXPECT_NE(folder.read("p.bls"), project);
    EXPECT_FALSE(a.codeChanged());
}

TEST(ProjectCommands, FailedWriteSaysSoAndKeepsTheChangeMark)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    pressAll(a, {"nop", "OK"});
    std::filesystem::create_directories(folder.file("p.jtf")); // a folder where the jump file should go
    desktop.chooseNext(folder.file("p.bls").string());
    a.saveClick();
    EXPECT_EQ(desktop.lastMessage(), "Cannot write the file " + folder.file("p.jtf").string() + ": Is a directory.");
    // A save that failed part of the way must not clear the mark, or closing would no longer offer
    // to save the work.
    EXPECT_TRUE(a.codeChanged());
}

TEST(ProjectCommands, OpenAndSaveWaitWhileALineIsBuilt)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    // No OK follows, so the line stays unfinished and both commands must return before they show a
    // file dialog.
    press(a, "movlw");
    a.openClick();
    a.saveClick();
    EXPECT_TRUE(desktop.fileDialogs().empty());
}

TEST(UserTables, LoadOnlyOnAnEmptyCodePadAndSaveUnderTheTypedName)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    a.workspace().ram.setCell(17, 1, "COUNT");
    a.pasteBuffer().push_back("x");
    // The table is saved under exactly this name, with no extension added. Saving also empties the
    // paste buffer.
    desktop.chooseNext(folder.file("myregs").string());
    a.rloSBClick();
    EXPECT_TRUE(std::filesystem::exists(folder.file("myregs")));
    EXPECT_EQ(desktop.fileDialogs().back().title, "Save User Ram Table");
    EXPECT_TRUE(a.pasteBuffer().empty());

    Assembler b;
    startUp(b);
    b.workspace().code[0x10][CodeCol] = "0000"; // code further down does not count
    desktop.chooseNext(folder.file("myregs").string());
    b.rlsSBClick();
    EXPECT_EQ(b.workspace().ram.cell(17, 1), "COUNT");
    EXPECT_EQ(desktop.fileDialogs().back().title, "Open User Ram Table");

    pressAll(b, {"nop", "OK"});
    // Counted before the click, so that an equal count afterwards proves the refusal came before
    // any dialog was opened.
    const auto dialogs = desktop.fileDialogs().size();
    b.clSBClick();
    EXPECT_EQ(desktop.lastMessage(), "Cannot load labels unless code pad is empty!");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Information);
    EXPECT_EQ(desktop.fileDialogs().size(), dialogs);
}

TEST(Closing, AsksOnlyWhenSomethingChangedAndKeepsWorkWhenNotSaved)
{
    {
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        EXPECT_TRUE(a.FormCloseQuery());
        EXPECT_TRUE(desktop.messages().empty());
    }
    {
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        a.workspace().constants.setCell(41, 1, "x");
        Assembler::EntryDialogHook none;
        a.selectCell(TableId::Ram, 17, 1);
        a.edButtonClick(TableId::Ram);
        a.setEntryDialogHook([](const EntryFields& f) {
            EntryFields t = f;
            t.label = "COUNT";
            return std::optional<EntryFields>(t);
        });
        // The entry dialog opens inside this call, so the row, the E button and the hook must all
        // be set up before it.
        a.RamGridMouseUp();
        ASSERT_TRUE(a.ramTableChanged());
        desktop.answerNext(platform::Answer::No);
        EXPECT_TRUE(a.FormCloseQuery()); // only a table changed: asked, No closes
        EXPECT_EQ(desktop.lastMessage(), "Current Project has changed. Save?");
    }
    {
        TempFolder folder;
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        pressAll(a, {"nop", "OK", "movlw", "D", "K:1"}); // a line half built
        desktop.answerNext(platform::Answer::Yes);
        EXPECT_FALSE(a.FormCloseQuery()); // Yes, then the save dialog is cancelled: stay open
        EXPECT_TRUE(a.isRed(Caption::Label));
        // Save by itself is ignored while a line is being built, as the test above shows. One
        // dialog here means that closing got past the unfinished line and reached the save.
        EXPECT_EQ(desktop.fileDialogs().size(), 1u);
        desktop.answerNext(platform::Answer::Yes);
        desktop.chooseNext(folder.file("w.bls").string());
        EXPECT_TRUE(a.FormCloseQuery());
        EXPECT_TRUE(std::filesystem::exists(folder.file("w.bls")));
    }
    {
        TempFolder folder;
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        pressAll(a, {"nop", "OK", "nop", "OK"});
        // Row 0 is the one put into Edit mode. The clrw is never confirmed with OK, so closing has
        // to leave Edit mode and put back the nop, whose code word is 0000, before the file is
        // written.
        a.setAddressBoxes("0000", "");
        a.EdButClick(); // Edit mode: Save would refuse
        pressAll(a, {"clrw"});
        desktop.answerNext(platform::Answer::Yes);
        desktop.chooseNext(folder.file("e.bls").string());
        EXPECT_TRUE(a.FormCloseQuery());
        EXPECT_FALSE(a.isRed(Caption::Edit));
        EXPECT_TRUE(std::filesystem::exists(folder.file("e.bls")));
        EXPECT_EQ(a.workspace().code[0][CodeCol], "0000"); // the row as it was before Edit
    }
}
