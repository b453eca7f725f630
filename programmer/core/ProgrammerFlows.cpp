// The programming flows, one for each operation and kind of device.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"

#include <memory>

namespace kivoburner {

namespace command = boardlink::command;

void ProgrammerScreen::programMode1()
{
    m_dialogue.expect(3, [this](const std::string&) {
        m_dialogue.send(command::kSuffixProgram);
        lamp("funca");
        lamp("progon");
        m_dialogue.expect(2, [this](const std::string&) {
            writeLoop14(true, [this] {
                m_dialogue.send(command::kEndPass);
                dataWrite([this] {
                    if (!m_switches.multyv) {
                        configWrite();
                        return;
                    }
                    lamp("bar");
                    m_wordAddress = 0;
                    m_dataAddress = 0;
                    m_dialogue.send(command::kEndPass);
                    waitY([this] {
                        lamp("funca");
                        lamp("vhi");
                        lamp("verfon");
                        m_dialogue.send(command::kLevelHigh);
                        waitY([this] {
                            verifyPasses(0, [this] {
                                lamp("funca");
                                lamp("progon");
                                configWrite();
                            });
                        });
                    });
                });
            });
        });
    });
}

// The Hi pass and then the Lo pass of the mode-1 program flow, over what was written.
void ProgrammerScreen::verifyPasses(int level, std::function<void()> then)
{
    const char* data = level == 0 ? "EEPROM Verify Hi error at address:  " : "EEPROM Verify Lo error at address:  ";
    verifyPass(kPromVerifyErrors[level], m_writtenEnd, [this, level, data, then] {
        m_dialogue.send(command::kEndPass);
        m_dialogue.expect(1, [this, level, data, then](const std::string&) {
            dataVerifyPass(data, [this, level, then] {
                if (level == 1) {
                    then();
                    return;
                }
                lamp("bar");
                m_dialogue.send(command::kEndPass);
                waitY([this, then] {
                    m_wordAddress = 0;
                    m_dataAddress = 0;
                    lamp("vlow");
                    m_dialogue.send(command::kLevelLow);
                    waitY([this, then] {
                        lamp("bar");
                        verifyPasses(1, then);
                    });
                });
            });
        });
    });
}

void ProgrammerScreen::programModes02()
{
    auto writeAll = [this] {
        writeLoop14(false, [this] {
            if (!m_switches.multyv) {
                configWrite();
                return;
            }
            verifyBothLevels14([this] {
                lamp("funca");
                lamp("progon");
                configWrite();
            });
        });
    };
    if (!m_switches.erased) {
        m_dialogue.expect(4, [writeAll](const std::string&) { writeAll(); });
        return;
    }
    m_dialogue.expect(5, [this, writeAll](const std::string& reply) {
        auto goOn = [this, writeAll] {
            m_dialogue.send(command::kEndPass);
            m_dialogue.expect(1, [this, writeAll](const std::string&) {
                lamp("funca");
                lamp("funcb");
                lamp("progon");
                writeAll();
            });
        };
        if (reply[4] == 'Y') {
            goOn();
        } else {
            blankLetterQuestion(reply[4], goOn);
        }
    });
}

// The words written are read back at the Hi level and then at the Lo level; `then` runs after both passed.
void ProgrammerScreen::verifyBothLevels14(std::function<void()> then, int level)
{
    m_dialogue.send(command::kEndPass);
    waitY([this, then, level] {
        if (level == 0) {
            lamp("funca");
        }
        lamp("bar");
        lamp(level == 0 ? "vhi" : "vlow");
        if (level == 0) {
            lamp("verfon");
        }
        m_dialogue.send(level == 0 ? command::kLevelHigh : command::kLevelLow);
        waitY([this, then, level] {
            m_wordAddress = 0;
            verifyPass(kPromVerifyErrors[level], m_writtenEnd, [this, then, level] {
                if (level == 0) {
                    verifyBothLevels14(then, 1);
                } else {
                    then();
                }
            });
        });
    });
}

void ProgrammerScreen::programFuseOnly()
{
    m_dialogue.expect(4, [this](const std::string&) { configWrite(); });
}

void ProgrammerScreen::programOscal()
{
    const int address = device()->mode() == 3 ? size() : size() - 1;
    m_dialogue.expect(4, [this, address](const std::string&) {
        m_dialogue.send(command::kSetAddress + hexText(static_cast<unsigned>(address), 4));
        m_dialogue.expect(1, [this](const std::string&) {
            m_dialogue.send(command::kWriteWord + m_oscalWord);
            m_dialogue.expect(1, [this](const std::string& reply) {
                endDialogue();
                lamp("bar");
                m_dialogue.stopTimeout();
                m_dialogue.send(command::kQuit);
                if (reply[0] == 'Y') {
                    box("OSCAL Programmed", platform::MessageType::Information);
                } else {
                    box("OSCAL Program Fail", platform::MessageType::Error);
                }
                m_dialogue.startTimeout();
            });
        });
    });
}

void ProgrammerScreen::programSerialEeprom()
{
    m_dialogue.expect(3, [this](const std::string&) {
        progress();
        serialEepromLoop(
            true,
            [this](const std::string& reply) {
                if (reply[0] != 'Y') {
                    fail("Programming Failed at address " + hexText(static_cast<unsigned>(m_dataAddress), 3));
                    return false;
                }
                return true;
            },
            [this] {
                lamp("funca");
                lamp("bar");
                succeed("Programming complete");
            });
    });
}

void ProgrammerScreen::verifyModes02(bool blankImage)
{
    if (blankImage) {
        m_dialogue.expect(5, [this](const std::string& reply) {
            m_dialogue.stopTimeout();
            if (reply[4] == 'Y') {
                box("Data Verified", platform::MessageType::Information);
            } else {
                const char letter = reply[4];
                box(letter == 'E'   ? "EEPROM is not erased"
                    : letter == 'F' ? "Fuse is not erased"
                    : letter == 'R' ? "ROM is not erased"
                                    : "Chip is not erased",
                    platform::MessageType::Error);
            }
            endDialogue();
            m_dialogue.startTimeout();
            m_dialogue.send(command::kQuit);
        });
        return;
    }
    struct Level {
        const char* words;
        const char* data;
        const char* fuse;
    };
    static const Level kLevels[] = {
        {"Verify Error at address:  ", "EEPROM Verify Error at address:  ", "Fuse Verify Error"},
        {"Verify Error Hi at address:  ", "EEPROM Verify Hi error at address:  ", "Fuse Verify Hi Error"},
        {"Verify Error Lo at address:  ", "EEPROM Verify Lo Error at address:  ", "Fuse Verify Lo Error"},
    };
    auto pass = std::make_shared<std::function<void(int)>>();
    *pass = [this, weak = std::weak_ptr(pass)](int level) {
        const auto pass = weak.lock();
        const Level& texts = kLevels[level];
        m_wordAddress = 0;
        m_dataAddress = 0;
        verifyPass(texts.words, size(), [this, pass, level, texts] {
            auto configuration = [this, pass, level, texts] {
                m_dialogue.send(command::kReadConfig);
                m_dialogue.expect(4, [this, pass, level, texts](const std::string& reply) {
                    if (!configMatches(reply)) {
                        fail(texts.fuse);
                        return;
                    }
                    lamp("bar");
                    if (level == 2 || (level == 0 && !m_switches.multyv)) {
                        succeed("Data verified");
                        return;
                    }
                    lamp(level == 0 ? "vhi" : "vlow");
                    m_dialogue.send(command::kEndPass);
                    waitY([this, pass, level] {
                        m_dialogue.send(level == 0 ? command::kLevelHigh : command::kLevelLow);
                        waitY([pass, level] { (*pass)(level + 1); });
                    });
                });
            };
            if (device()->mode() == 1) {
                m_dialogue.send(command::kEndPass);
                m_dialogue.expect(
                    1, [this, texts, configuration](const std::string&) { dataVerifyPass(texts.data, configuration); });
            } else {
                configuration();
            }
        });
    };
    m_dialogue.expect(4, [pass](const std::string&) { (*pass)(0); });
}

void ProgrammerScreen::verifySerialEeprom()
{
    m_dialogue.expect(3, [this](const std::string&) {
        serialEepromLoop(
            false,
            [this](const std::string& reply) {
                if (reply.substr(0, 2) != dataByte(m_dataAddress)) {
                    fail("Verify error at address:  " + hexText(static_cast<unsigned>(m_dataAddress), 3));
                    return false;
                }
                return true;
            },
            [this] { succeed("Data verified"); });
    });
}

void ProgrammerScreen::readModes02()
{
    m_dialogue.expect(4, [this](const std::string&) {
        wordRead(ProgramImage::kBlankWord, [this] {
            m_dialogue.send(command::kReadConfig);
            m_dialogue.expect(4, [this](const std::string& configuration) {
                auto finish = [this, configuration] {
                    m_dialogue.stopTimeout();
                    endDialogue();
                    m_readInProgress = false;
                    m_dialogue.send(command::kQuit);
                    const bool mode0 = device()->mode() == 0;
                    if (configRead(configuration,
                                   mode0 ? "Fuse data did not match template" : "Fuse data does not match template")) {
                        m_listTop = 0;
                        drawList();
                        box("Finished reading", platform::MessageType::Information);
                    }
                    lamp("bar");
                    m_dialogue.startTimeout();
                };
                if (device()->mode() == 0) {
                    finish();
                    return;
                }
                m_dialogue.send(command::kEndPass);
                m_dialogue.expect(1, [this, finish](const std::string&) { dataRead(finish); });
            });
        });
    });
}

void ProgrammerScreen::readOscal()
{
    const int address = device()->mode() == 3 ? size() : size() - 1;
    m_dialogue.expect(4, [this, address](const std::string&) {
        m_dialogue.send(command::kSetAddress + hexText(static_cast<unsigned>(address), 4));
        m_dialogue.expect(1, [this](const std::string&) {
            m_dialogue.send(command::kVerifyWord);
            m_dialogue.expect(4, [this](const std::string& reply) {
                if (!hexReply(reply, 4)) {
                    failOnReply();
                    return;
                }
                endDialogue();
                lamp("bar");
                m_dialogue.stopTimeout();
                m_dialogue.send(command::kQuit);
                box("OSCAL Value = " + reply.substr(0, 4), platform::MessageType::Information);
                m_calValue = reply.substr(2, 2);
                m_dialogue.startTimeout();
            });
        });
    });
}

void ProgrammerScreen::readSerialEeprom()
{
    m_dialogue.expect(3, [this](const std::string&) {
        serialEepromLoop(
            false,
            [this](const std::string& reply) {
                const std::optional<int> byte = hexReply(reply, 2);
                if (!byte) {
                    failOnReply();
                    return false;
                }
                m_image.setEepromByte(m_dataAddress, static_cast<std::uint8_t>(*byte));
                return true;
            },
            [this] {
                m_dialogue.stopTimeout();
                m_listTop = 0;
                drawList();
                endDialogue();
                m_readInProgress = false;
                m_dialogue.send(command::kQuit);
                box("Finished reading", platform::MessageType::Information);
                lamp("bar");
                m_dialogue.startTimeout();
            });
    });
}

void ProgrammerScreen::eraseModes02()
{
    m_dialogue.expect(5, [this](const std::string& reply) {
        m_dialogue.stopTimeout();
        const char letter = reply[4];
        if (letter == 'Y') {
            box("Chip is erased", platform::MessageType::Information);
        } else {
            box(letter == 'E'   ? "EEPROM is not erased"
                : letter == 'F' ? "Fuse is not erased"
                : letter == 'R' ? "ROM is not erased"
                                : "Chip is not erased",
                platform::MessageType::Error);
        }
        endDialogue();
        m_dialogue.startTimeout();
        m_dialogue.send(command::kQuit);
    });
}

void ProgrammerScreen::eraseSerialEeprom()
{
    m_dialogue.expect(3, [this](const std::string&) {
        serialEepromLoop(
            false,
            [this](const std::string& reply) {
                if (reply.substr(0, 2) != "FF") {
                    const bool twoWire = m_selected && isTwoWireEeprom(*m_selected);
                    fail("Device is not blank at address:  " +
                         hexText(static_cast<unsigned>(m_dataAddress), twoWire ? 3 : 4));
                    return false;
                }
                progress();
                return true;
            },
            [this] { succeed("Device is blank"); });
    });
}

} // namespace kivoburner
