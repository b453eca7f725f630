/*
 * Prepares the program at launch: it supplies the editor's opening text, opens the board's port
 * with the stored settings and loads the notes. An error from open() or a thrown std::exception
 * ends in a message, so the note loading still follows.
 */
#include "StartUp.h"

#include "platform/core/Messages.h"
#include "serial/core/PortSettingsFile.h"
#include "serial/core/PortUnavailable.h"

#include <exception>
#include <filesystem>
#include <fstream>

namespace kivolingo {

std::vector<std::string> bannerLines()
{
    return {"' KivoLingo: a BASIC-like language for the PIC16F84", "' Write your program below, then press Compile.",
            "' A line that starts with ' or rem is a comment."};
}

void runStartUp(BoardPort& board, NoteTable& notes)
{
    const serial::PortSettings settings = serial::ReadPortSettings(kPortSettingsError);
    try {
        board.setPort(settings.port);
        board.setBaudrate(settings.baudrate);
        // open() returns a value only on failure; an empty result means the port is open.
        if (const auto error = board.open()) {
            platform::showMessage(serial::portUnavailableMessage(settings.port, *error), platform::MessageType::Error);
        }
    } catch (const std::exception&) {
        platform::showMessage("There appears to be a problem accessing the COM Port", platform::MessageType::Error);
    }
    // Runs even when no note.dat follows to fill the table again.
    notes.unload();
    std::ifstream noteFile("note.dat", std::ios::binary);
    if (noteFile.is_open()) {
        notes.load(noteFile);
    }
}

} // namespace kivolingo
