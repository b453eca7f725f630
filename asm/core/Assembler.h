#pragma once

#include "EntryFields.h"
#include "InstructionTable.h"
#include "Workspace.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivoasm {

// Writes a whole text file; on failure says so and returns false.
bool writeTextFile(const std::filesystem::path& path, const std::string& text);

// The jump-table row a goto or call in the unresolved form waits for ("28XX    ;5;" -> 5), or -1.
int waitingJumpRow(const std::string& code);

enum class Colour { Black, Red, Blue, Green, Maroon };

// Captions whose colour is the window's input state: red = this input is expected, or the mode is on.
enum class Caption {
    Label,
    Command,
    Operand,
    JumpTable,
    RamList,
    Constants,
    Ok,
    ToF,
    ToW,
    EdJump,
    EdRam,
    EdCon,
    Edit,
    Insert,
    Find,
    RamOpen,
    RamSave,
    ConOpen,
    ConSave,
    Count
};

enum class RadixButton { Decimal = 0, Binary, Hex, Ascii };

// The construction row and the texts around it.
struct Panels {
    std::string address = "0000";
    std::string code;
    std::string label;
    std::string command;
    std::string operand;
    std::string destination;
    std::string construct = " 00 0000 0000 0000"; // bit pattern, characters 0..17
    std::string comment;                          // the comment box (without the leading "; ")
    std::string expect = "Expecting Label or Command";
    std::string edit1; // the address boxes: first and last address of a command
    std::string edit2;
    std::string calc; // the calculator box
    bool calcEnabled = false;
    bool calcUpperCase = true;
};

// The guided assembler's window state and every command on it, without the widgets: the window shows these
// fields and forwards each click to the matching handler.
class Assembler {
public:
    // Shows the table entry dialog on the prepared fields; returns the fields as edited on OK, nothing on Cancel.
    using EntryDialogHook = std::function<std::optional<EntryFields>(const EntryFields&)>;
    // Shows the Find Text dialog with the text it kept; the text on OK, nothing otherwise.
    using FindDialogHook = std::function<std::optional<std::string>()>;
    // Shows the dialog in rename mode. Each OK is put to `accept`, which answers true (and the dialog closes)
    // for a usable name; returns the accepted name, or nothing when the dialog was left without one.
    using RenameDialogHook =
        std::function<std::optional<std::string>(const std::function<bool(const std::string&)>& accept)>;

    Assembler();

    // --- start-up and close
    void FormCreate();
    void Timer1Timer();    // first tick of the start-up timer
    bool FormCloseQuery(); // true when the window may close
    std::string windowCaption() const { return m_caption; }

    // --- state the window shows
    const Workspace& workspace() const { return m_ws; }
    Workspace& workspace() { return m_ws; } // for tests and files
    const Panels& panels() const { return m_pan; }
    Colour colour(Caption caption) const { return m_colours[static_cast<int>(caption)]; }
    bool isRed(Caption caption) const { return colour(caption) == Colour::Red; }
    Colour keyColour(int key) const { return m_keys[key]; }
    Colour radixColour(RadixButton button) const { return m_radix[static_cast<int>(button)]; }
    int currentAddress() const { return m_currentAddress; }
    int topRow() const { return m_topRow; }
    int gridSelectionRow() const { return m_gridSelectionRow; }
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    bool codeChanged() const { return m_codeChanged; }
    bool jumpTableChanged() const { return m_jumpTableChanged; }
    bool ramTableChanged() const { return m_ramTableChanged; }
    bool constantTableChanged() const { return m_constantTableChanged; }
    bool anyChange() const;
    bool overwriteGuard() const { return m_overwriteGuard; }
    const std::string& projectName() const { return m_projectName; }
    const std::filesystem::path& projectFolder() const { return m_projectFolder; }
    std::vector<std::string>& pasteBuffer() { return m_codeMemo; }

    void setEntryDialogHook(EntryDialogHook hook) { m_entryDialog = std::move(hook); }
    void setFindDialogHook(FindDialogHook hook) { m_findDialog = std::move(hook); }
    void setRenameDialogHook(RenameDialogHook hook) { m_renameDialog = std::move(hook); }
    bool calculatorOn() const { return m_calculatorOn; }
    bool findActive() const { return m_findActive; }
    bool gridSelectionCoversLine() const { return m_selectionCoversLine; }
    int copyFirst() const { return m_copyFirst; }
    int copyLast() const { return m_copyLast; }
    const std::vector<std::pair<std::string, std::string>>& renameList() const { return m_holdGrid; }

    // --- construction
    void instructionClick(int code); // SetInstructionParameters with the form of that code
    void selectCell(TableId table, int row, int column);
    void JumpGridMouseUp();
    void RamGridMouseUp();
    void ConstantGridMouseUp();
    void keypadClick(int key); // SB0Click .. SBFClick
    void radixClick(RadixButton button);
    void CalcEditKeyPress(char character);
    void tofilebutClick();
    void towregbutClick();
    void setComment(const std::string& text) { m_pan.comment = text.substr(0, 59); }
    void okButClick();
    void GridScrollScroll(int position);

    // --- table editing
    void edButtonClick(TableId table); // EdJumpButClick, EdRamButClick, EdConButClick
    // Filter of the dialog's value field: true when the key may be typed.
    bool DataEditKeyPress(char key);
    int CheckForDuplicateLabels(const std::string& label) const;
    static std::string CheckforAssemblerLabels(const std::string& label);
    void ChangeLabelNames(const std::string& newName, const std::string& oldName);
    int UpdateNewConstant(const std::string& newValue, const std::string& constantLabel);

    // --- address boxes
    bool Edit1KeyPress(char key); // also Edit2KeyPress; true when the key is accepted
    void setAddressBoxes(const std::string& first, const std::string& last);

    // --- editing
    void ClearButClick();
    void NewButClick();
    void orgClick();
    void BitBtn1Click(); // Del Org
    void EdButClick();
    void InsButClick();
    void DelButClick();
    void FindButClick();
    void CopyButClick();
    void CutButClick();
    void PasteButClick();

    // --- radix calculator
    void ConvSBClick();

    // --- files
    void openClick();
    void saveClick();
    void rlsSBClick(); // open a user RAM table
    void clSBClick();  // open a user constant table
    void rloSBClick(); // save a user RAM table
    void coSBClick();  // save a user constant table
    // The Print command after its print dialog: asks about the header; the lines to print, or nothing.
    std::optional<std::vector<std::string>> printRequest();

    // --- shared steps
    void DoClearRoutine();
    void ClearFindMode();
    void ScrollGrid();
    void ClearSelectedCells();

private:
    void setColour(Caption caption, Colour colour) { m_colours[static_cast<int>(caption)] = colour; }
    void SetNumberButtons(int mode);
    void TurnRadixButtons(const std::string& colour);
    void SetEdButtonsToBlack();
    void setKeys(int count, Colour colour);
    void SetInstructionParameters(const InstructionForm& form);
    void setPattern(int index, const std::string& bits, std::initializer_list<int> characters);
    void UpdateCodePan();
    void recordJumpRow(int row);
    void takeLineLabel();
    void takeJumpTarget();
    void takeRegister();
    void takeConstant();
    void completeOperand();
    void CheckLiteralStringLength();
    void radixClickExpectation();
    void takeDestination(const std::string& text, char dBit);
    void InsertBitData(int key);
    bool FormatKeyPadData();
    void UpdateCodeLine();
    void ScanForLabelCopies(int row);
    void openEntryDialog(TableId table);
    void entryOk(const EntryFields& fields);
    void entryClosed();
    bool PasteDeleteMessage();
    void ErrorFileBox();
    // A user table file into an empty code pad.
    void openUserTable(TableId table, const std::string& title, const std::string& filter);
    bool lineUnderConstruction() const { return !isRed(Caption::Label); }
    bool editMode() const { return isRed(Caption::Edit); }
    bool insertMode() const { return isRed(Caption::Insert); }
    void guarded(const std::function<void()>& handler);

    // editing (Editing.cpp, Paste.cpp, Calculator.cpp)
    void okInEditMode();
    void okInInsertMode();
    bool TestAddress(int row);
    // The first and last address of the boxes, each tested, the lower first; nothing when one is refused.
    std::optional<std::pair<int, int>> addressRange();
    void FindFirstLocation();
    bool ShiftLinesDownOneRow(int row) { return shiftDownFrom(row, row); }
    bool shiftDownFrom(int row, int searchFrom);
    void DeleteSelectedLines(int first, int last, bool ask);
    void UpdateTargetXs();
    void UpdateDeletedTarget(const std::string& label);
    void UpdateInsertedTarget(const std::string& label, int jumpRow);
    int jumpRowOf(const std::string& label) const;
    void clearLine(int row);
    void moveLine(int from, int to, const std::string& mark);
    int boxAddress(const std::string& text) const;
    bool ExtractLinesToMemo();
    bool CheckPasteRoom(int row);
    bool ScanPasteBufferForLabels();
    bool acceptNewLabelName(const std::string& name);
    void ChangePasteBufferLabels();
    void PasteNewDataIntoGrid(int row);
    void CheckLineforGotoCall(int row);
    void UpdateHoldLabels();
    void ConversionDataEntry(int key);
    void NumberConversions(int radix);

    // files (ProjectCommands.cpp)
    bool readProjectFiles(const std::filesystem::path& folder, const std::string& stem);
    // The project stem of a file chosen in the project dialog, whose folder becomes the project folder;
    // nothing when the dialog was cancelled or the name is refused.
    std::optional<std::string> chooseProject(const std::optional<std::string>& chosen);
    // Reads a table file against the current headings; a failure is shown and gives nothing.
    std::optional<Table> readTable(TableId table, const std::filesystem::path& path, bool inProject) const;
    void takeTable(TableId table, Table cells);
    bool openTable(TableId table, const std::filesystem::path& path);
    bool saveTable(TableId table, const std::filesystem::path& path);
    bool writeProject(const std::filesystem::path& folder, const std::string& stem, bool complete);
    // Asks before a Save replaces any file of the project, except the one the save dialog already asked about.
    static bool mayReplaceProjectFiles(const std::filesystem::path& folder, const std::string& stem,
                                       const std::filesystem::path& confirmedByDialog);
    void setProjectCaption(const std::string& stem);

    Workspace m_ws;
    Panels m_pan;
    std::array<Colour, static_cast<int>(Caption::Count)> m_colours{};
    std::array<Colour, 16> m_keys{};
    std::array<Colour, 4> m_radix{};
    std::string m_caption = "KivoAsm 16F84 Assembler [ Untitled ]";

    int m_currentAddress = 0;
    OperandKind m_operandKind = OperandKind::File;
    int m_instructionCode = 1;
    bool m_targetUnresolved = false;
    bool m_lineHasLabel = false;
    int m_labelRow = 0;
    int m_targetRow = 0;
    std::string m_literalRadix;
    std::string m_literalEntry;
    bool m_overwriteGuard = false;
    int m_selectedRow = 1;
    int m_selectedColumn = 1;
    TableId m_editedTable = TableId::None;
    bool m_restoreHighlight = false;
    bool m_findActive = false;
    bool m_foundAny = false;
    int m_searchRow = 0;
    bool m_calculatorOn = false;
    bool m_codeChanged = false;
    bool m_jumpTableChanged = false;
    bool m_ramTableChanged = false;
    bool m_constantTableChanged = false;
    std::string m_projectName = "Untitled";
    std::filesystem::path m_programFolder;
    std::filesystem::path m_projectFolder;
    std::string m_lastUserRamName;
    std::string m_lastUserConstantName;
    int m_topRow = 0;
    int m_gridSelectionRow = 0;
    std::vector<std::string> m_codeMemo; // the paste buffer, also the file commands' working list
    EntryDialogHook m_entryDialog;
    FindDialogHook m_findDialog;
    RenameDialogHook m_renameDialog;
    std::string m_editOldLabel;
    std::string m_editReturnAddress;
    std::string m_searchText;
    bool m_selectionCoversLine = false;
    int m_copyFirst = 0;
    int m_copyLast = 0;
    std::vector<std::pair<std::string, std::string>> m_holdGrid; // rename list of one Paste: old, new label
    int m_calcRadix = 1;                                         // 1 decimal, 2 binary, 3 hexadecimal
    bool m_calcShowsResult = false;
};

} // namespace kivoasm
