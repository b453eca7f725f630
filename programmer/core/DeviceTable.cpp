/*
 * Keeps the device table in memory as records sorted by name and writes it to disk as a whole.
 * Loading cuts the lines into records of fixed length and either accepts the entire table or
 * rejects it. StoreRecord and DeleteRecord change the memory first, then rewrite the file, and put
 * the earlier records back if that fails. The flags m_corrupt and m_serialEeproms block storing
 * while the records in memory are not those of the file.
 */
#include "DeviceTable.h"

#include "platform/core/LineReader.h"
#include "platform/core/Messages.h"
#include "platform/core/TextFileWriter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>

namespace kivoburner {
namespace {

// Longer than any line the editor writes; a longer line means the file is not a device table.
constexpr std::size_t kLongestLine = 256;
// Far more devices than the name lists can show; a larger file is not a device table.
constexpr std::size_t kMostLines = 1000 * ChipRecord::kLines;

void showError(const std::string& text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

ChipRecord serialEeprom(const char* name, int bytes)
{
    ChipRecord record;
    // Entry 0 belongs to the mode line, hence the index line - 1; mode 2 is the serial EEPROM.
    const char* fixed[] = {"2", "0", "", "0", "0", "1", "0", "-1", "0", "False"};
    for (int line = ChipRecord::kMode; line <= ChipRecord::kCalibration; ++line) {
        record.lines[static_cast<std::size_t>(line)] = fixed[line - 1];
    }
    record.lines[ChipRecord::kName] = name;
    record.lines[ChipRecord::kEepromBytes] = std::to_string(bytes);
    // Each slot takes two lines, so slot 3 has its bit at offset 6 and its flag at offset 7; -1
    // means that no bit is chosen.
    for (int slot = 0; slot < ChipRecord::kSlots; ++slot) {
        record.lines[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * slot)] = "-1";
        record.lines[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * slot + 1)] = "False";
        record.lines[static_cast<std::size_t>(ChipRecord::kIconSlots + 2 * slot)] = "-1";
    }
    record.lines[ChipRecord::kCpWarning] = "False";
    record.lines[ChipRecord::kExternalAdapter] = "False";
    return record;
}

} // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. The
// two-wire parts must stay first, because isTwoWireEeprom goes by position.
const std::vector<ChipRecord>& builtInSerialEeproms()
{
    static const std::vector<ChipRecord> records{serialEeprom("24C01", 64), serialEeprom("24C02", 256),
                                                 serialEeprom("24C04", 512), serialEeprom("93C56", 256),
                                                 serialEeprom("93C66", 512)};
    return records;
}

bool DeviceTable::nameBefore(const std::string& a, const std::string& b)
{
    // The cast matters because tolower is undefined for negative char values, which letters beyond
    // ASCII can have.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

void DeviceTable::GetPICIniFile(const std::filesystem::path& file)
{
    m_file = file;
    m_records.clear();
    m_serialEeproms = false;
    m_usable = true;
    m_corrupt = false;
    m_lastLineIsEnd = true;

    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // The new file gets just "[end]", since there are no records. The table stays unusable
        // until a first StoreRecord, which is allowed because m_corrupt is false.
        showError(kCreatedMessage);
        m_usable = false;
        write();
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A table that is there but cannot be read is never replaced by an empty one.
        showError(platform::cannotOpenMessage(file.string(), errno));
        // m_lastLineIsEnd stays true, so the window does not try the file again at each page it
        // draws.
        m_usable = false;
        m_corrupt = true;
        return;
    }
    load(in);
}

void DeviceTable::load(std::istream& in)
{
    m_records.clear();
    m_serialEeproms = false;
    m_usable = true;
    m_corrupt = false;
    m_lastLineIsEnd = true;
    std::vector<std::string> lines;
    platform::LineReader reader(in, kLongestLine);
    std::string line;
    for (;;) {
        const platform::LineReader::Result got = reader.next(line);
        if (got == platform::LineReader::Result::End) {
            break;
        }
        // Dropping the lines read so far makes the check below report a corrupt file. The limit
        // covers the closing line too, so 999 records fit and 1000 do not.
        if (got != platform::LineReader::Result::Line || lines.size() == kMostLines) {
            lines.clear();
            break;
        }
        lines.push_back(line);
    }

    // Each record is 73 lines from its name; "[end]" must stand where the next name would.
    std::size_t at = 0;
    // With two records the loop stops at index 146 on "[end]". A file cut off after 100 lines
    // stops it at index 73, where a name stands, and is refused. Lines after the closing one are
    // ignored and vanish at the next write.
    while (at < lines.size() && lines[at] != kEndLine && at + ChipRecord::kLines <= lines.size()) {
        ChipRecord record;
        std::copy_n(lines.begin() + static_cast<std::ptrdiff_t>(at), ChipRecord::kLines, record.lines.begin());
        m_records.push_back(std::move(record));
        at += ChipRecord::kLines;
    }
    if (at >= lines.size() || lines[at] != kEndLine) {
        showError(kCorruptMessage);
        m_records.clear();
        m_usable = false;
        m_corrupt = true;
        // A file that ends in "[end]" but has misaligned records is not reloaded at each page; one
        // that ended early is.
        m_lastLineIsEnd = !lines.empty() && lines.back() == kEndLine;
        return;
    }
    // Records are found by the place of their name in a sorted list, so a file edited out of order is put in order
    // here; otherwise names would pair with the wrong records and a store would replace the wrong one.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const ChipRecord& a, const ChipRecord& b) { return nameBefore(a.name(), b.name()); });
}

void DeviceTable::useSerialEeproms()
{
    m_records = builtInSerialEeproms();
    m_serialEeproms = true;
    m_corrupt = false;
    m_lastLineIsEnd = false;
}

std::vector<std::string> DeviceTable::names() const
{
    std::vector<std::string> result;
    result.reserve(m_records.size());
    for (const ChipRecord& record : m_records) {
        result.push_back(record.name());
    }
    return result;
}

// Two names match when neither sorts before the other, so "pic16c84" finds "PIC16C84". The first
// match wins if the file holds duplicates.
std::optional<int> DeviceTable::find(const std::string& name) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (!nameBefore(name, m_records[i].name()) && !nameBefore(m_records[i].name(), name)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> DeviceTable::StoreRecord(const ChipRecord& record)
{
    if (m_serialEeproms || m_corrupt) {
        // Writing now would put the built-in records, or an empty table, over picps.ini.
        showError(kCorruptMessage);
        return std::nullopt;
    }
    const std::vector<ChipRecord> before = m_records;
    const bool wasUsable = m_usable;
    int index = 0;
    if (const std::optional<int> known = find(record.name())) {
        index = *known;
        m_records[static_cast<std::size_t>(index)] = record;
    } else {
        // Replacing keeps the order because the names compare equal. A new name needs this search,
        // which relies on load having sorted the table: storing B between A and C returns 1.
        const auto place =
            std::upper_bound(m_records.begin(), m_records.end(), record,
                             [](const ChipRecord& a, const ChipRecord& b) { return nameBefore(a.name(), b.name()); });
        index = static_cast<int>(place - m_records.begin());
        m_records.insert(place, record);
    }
    m_usable = true;
    if (!write()) {
        m_records = before;
        m_usable = wasUsable;
        return std::nullopt;
    }
    return index;
}

bool DeviceTable::DeleteRecord(int index)
{
    // A table from a corrupt file has no records, so the range check turns away every index.
    if (index < 0 || index >= size() || m_serialEeproms) {
        return false;
    }
    const std::string name = m_records[static_cast<std::size_t>(index)].name();
    if (name.find("ICP") != std::string::npos) {
        showError(kReservedMessage);
        return false;
    }
    if (platform::showMessage("Do you really want to delete data record  [" + name + "]?",
                              platform::MessageType::Confirmation,
                              platform::MessageButtons::YesNo) != platform::Answer::Yes) {
        return false;
    }
    const std::vector<ChipRecord> before = m_records;
    m_records.erase(m_records.begin() + index);
    if (!write()) {
        m_records = before;
        return false;
    }
    // An emptied table counts as unusable, like a newly created one.
    if (m_records.empty()) {
        m_usable = false;
    }
    return true;
}

std::vector<std::string> DeviceTable::lines() const
{
    std::vector<std::string> result;
    result.reserve(m_records.size() * ChipRecord::kLines + 1);
    for (const ChipRecord& record : m_records) {
        result.insert(result.end(), record.lines.begin(), record.lines.end());
    }
    if (!m_serialEeproms) {
        result.emplace_back(kEndLine);
    }
    return result;
}

// Through a temporary file and a rename, so a failed write leaves the old table whole.
bool DeviceTable::write()
{
    std::string text;
    for (const std::string& line : lines()) {
        text += line;
        text += "\r\n";
    }
    const platform::WriteOutcome outcome = platform::writeTextFile(m_file, text);
    // The message is shown here, so callers that changed the records have only to restore them.
    if (!outcome.ok()) {
        showError(outcome.error);
    }
    return outcome.ok();
}

} // namespace kivoburner
