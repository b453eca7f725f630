// The programming flows, one for each operation and kind of device.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"

#include <memory>

namespace kivoburner {

namespace command = boardlink::command;

void ProgrammerScreen::programMode1()
{
    expect(3, [this](const std::string&) {
        send(command::kSuffixProgram);
        lamp("funca");
        lamp("progon");
        expect(2, [this](const std::string&) {
            writeLoop14(true, [this] {
                send(command::kEndPass);
                dataWrite([this] {
                    if (!m_switches.multyv) {
                        configWrite();
                        return;
                    }
                    lamp("bar");
                    m_wordAddress = 0;
                    m_dataAddress = 0;
                    send(command::kEndPass);
                    waitY([this] {
                        lamp("funca");
                        lamp("vhi");
                        lamp("verfon");
                        send(command::kLevelHigh);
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
    const char* prom = level == 0 ? "PROM Verify Hi error at address:  " : "PROM Verify Lo error at address:  ";
    const char* data = level == 0 ? "EEPROM Verify Hi error at address:  " : "EEPROM Verify Lo error at address:  ";
    verifyPass(prom, m_writtenEnd, [this, level, data, then] {
        send(command::kEndPass);
        expect(1, [this, level, data, then](const std::string&) {
            dataVerifyPass(data, [this, level, then] {
                if (level == 1) {
                    then();
                    return;
                }
                lamp("bar");
                send(command::kEndPass);
                waitY([this, then] {
                    m_wordAddress = 0;
                    m_dataAddress = 0;
                    lamp("vlow");
                    send(command::kLevelLow);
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
            send(command::kEndPass);
            waitY([this] {
                lamp("funca");
                lamp("bar");
                lamp("vhi");
                lamp("verfon");
                send(command::kLevelHigh);
                waitY([this] {
                    m_wordAddress = 0;
                    verifyPass("PROM Verify Hi error at address:  ", m_writtenEnd, [this] {
                        send(command::kEndPass);
                        waitY([this] {
                            lamp("bar");
                            lamp("vlow");
                            send(command::kLevelLow);
                            waitY([this] {
                                m_wordAddress = 0;
                                verifyPass("PROM Verify Lo error at address:  ", m_writtenEnd, [this] {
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
    };
    if (!m_switches.erased) {
        expect(4, [writeAll](const std::string&) { writeAll(); });
        return;
    }
    expect(5, [this, writeAll](const std::string& reply) {
        auto goOn = [this, writeAll] {
            send(command::kEndPass);
            expect(1, [this, writeAll](const std::string&) {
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

void ProgrammerScreen::programFuseOnly()
{
    expect(4, [this](const std::string&) { configWrite(); });
}

void ProgrammerScreen::programOscal()
{
    const int address = device()->mode() == 3 ? size() : size() - 1;
    expect(4, [this, address](const std::string&) {
        send(command::kSetAddress + hexText(static_cast<unsigned>(address), 4));
        expect(1, [this](const std::string&) {
            send(command::kWriteWord + m_oscalWord);
            expect(1, [this](const std::string& reply) {
                endDialogue();
                lamp("bar");
                stopTimeout();
                send(command::kQuit);
                if (reply[0] == 'Y') {
                    box("OSCAL Programmed", platform::MessageType::Information);
                } else {
                    box("OSCAL Program Fail", platform::MessageType::Error);
                }
                startTimeout();
            });
        });
    });
}

void ProgrammerScreen::programSerialEeprom()
{
    expect(3, [this](const std::string&) {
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
        expect(5, [this](const std::string& reply) {
            stopTimeout();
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
            startTimeout();
            send(command::kQuit);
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
                send(command::kReadConfig);
                expect(4, [this, pass, level, texts](const std::string& reply) {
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
                    send(command::kEndPass);
                    waitY([this, pass, level] {
                        send(level == 0 ? command::kLevelHigh : command::kLevelLow);
                        waitY([pass, level] { (*pass)(level + 1); });
                    });
                });
            };
            if (device()->mode() == 1) {
                send(command::kEndPass);
                expect(1,
                       [this, texts, configuration](const std::string&) { dataVerifyPass(texts.data, configuration); });
            } else {
                configuration();
            }
        });
    };
    expect(4, [pass](const std::string&) { (*pass)(0); });
}

void ProgrammerScreen::verifySerialEeprom()
{
    expect(3, [this](const std::string&) {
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
    expect(4, [this](const std::string&) {
        wordRead(ProgramImage::kBlankWord, [this] {
            send(command::kReadConfig);
            expect(4, [this](const std::string& configuration) {
                auto finish = [this, configuration] {
                    stopTimeout();
                    endDialogue();
                    m_readInProgress = false;
                    send(command::kQuit);
                    const bool mode0 = device()->mode() == 0;
                    if (configRead(configuration,
                                   mode0 ? "Fuse data did not match template" : "Fuse data does not match template")) {
                        m_listTop = 0;
                        drawList();
                        box("Finished reading", platform::MessageType::Information);
                    }
                    lamp("bar");
                    startTimeout();
                };
                if (device()->mode() == 0) {
                    finish();
                    return;
                }
                send(command::kEndPass);
                expect(1, [this, finish](const std::string&) { dataRead(finish); });
            });
        });
    });
}

void ProgrammerScreen::readOscal()
{
    const int address = device()->mode() == 3 ? size() : size() - 1;
    expect(4, [this, address](const std::string&) {
        send(command::kSetAddress + hexText(static_cast<unsigned>(address), 4));
        expect(1, [this](const std::string&) {
            send(command::kVerifyWord);
            expect(4, [this](const std::string& reply) {
                if (!hexReply(reply, 4)) {
                    failOnReply();
                    return;
                }
                endDialogue();
                lamp("bar");
                stopTimeout();
                send(command::kQuit);
                box("OSCAL Value = " + reply.substr(0, 4), platform::MessageType::Information);
                m_calValue = reply.substr(2, 2);
                startTimeout();
            });
        });
    });
}

void ProgrammerScreen::readSerialEeprom()
{
    expect(3, [this](const std::string&) {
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
                stopTimeout();
                m_listTop = 0;
                drawList();
                endDialogue();
                m_readInProgress = false;
                send(command::kQuit);
                box("Finished reading", platform::MessageType::Information);
                lamp("bar");
                startTimeout();
            });
    });
}

void ProgrammerScreen::eraseModes02()
{
    expect(5, [this](const std::string& reply) {
        stopTimeout();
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
        startTimeout();
        send(command::kQuit);
    });
}

void ProgrammerScreen::eraseSerialEeprom()
{
    expect(3, [this](const std::string&) {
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
