// The flows of the 12-bit parts: mode 3 (serially programmed 12-bit parts) and mode 4 (16C5X).
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"
#include "ProgrammingData.h"

#include <memory>

namespace kivoburner {

namespace command = boardlink::command;
namespace {

std::string notErasedQuestion(bool fuseBlank, bool romBlank)
{
    return !fuseBlank && romBlank   ? "Fuse is not erased. Continue?"
           : fuseBlank && !romBlank ? "ROM is not erased. Continue?"
                                    : "Chip is not erased. Continue?";
}

} // namespace

// Program operations count both 0FFF and 3FFF as blank; the 12-bit verify counts only 0FFF.
bool ProgrammerScreen::twelveBitBlank(bool onlyTwelveBitBlank) const
{
    for (int word = 0; word < size(); ++word) {
        const std::uint16_t value = m_image.word(word);
        if (value != 0x0FFF && (onlyTwelveBitBlank || value != 0x3FFF)) {
            return false;
        }
    }
    return true;
}

std::string ProgrammerScreen::lastThreeDigits(int address) const
{
    return ExtractROMWord(m_image, address, *device(), false).substr(1);
}

std::string ProgrammerScreen::expectedFuse() const
{
    return hexText(m_fuses.value() & 0x0FFFu, 3);
}

// Blocks 9 and 10: the configuration read back as twelve bits must equal FuseString's bits 11 to 0.
bool ProgrammerScreen::twelveBitConfigMatches(const std::string& reply, int digits) const
{
    unsigned value = 0;
    for (const char digit : reply.substr(0, static_cast<std::size_t>(digits))) {
        value = value * 16 + static_cast<unsigned>(std::max(HexToDec(CheckASCII(digit)), 0));
    }
    return (value & 0x0FFF) == (m_fuses.value() & 0x0FFFu) && (m_fuses.value() & 0xF000u) == 0;
}

// Block 15 for the 12-bit parts, judged at once: false (the flow ended with its box) when it fits no template.
bool ProgrammerScreen::twelveBitConfigRead(const std::string& reply, int digits)
{
    unsigned value = 0;
    for (const char digit : reply.substr(0, static_cast<std::size_t>(digits))) {
        value = value * 16 + static_cast<unsigned>(std::max(HexToDec(CheckASCII(digit)), 0));
    }
    m_fuses.setValue(static_cast<std::uint16_t>(value & 0x0FFF));
    const bool fits = m_fuses.UpdateNewFuseData();
    if (!fits) {
        m_fuses.setAllOnes();
        m_fuses.UpdateNewFuseData();
    }
    drawIcons();
    DrawHeading();
    if (!fits) {
        // The read goes on only when it fits: then the next word's reply is awaited under the time-out.
        stopTimeout();
        endDialogue();
        m_readInProgress = false;
        send(command::kQuit);
        lamp("bar");
        box("Fuse data does not match template", platform::MessageType::Error);
    }
    return fits;
}

// Block 2: as the 14-bit loop, but a run of blank words is skipped with an "A" even up to the end, and the loop
// closes with "X".
void ProgrammerScreen::writeLoop12(std::function<void()> then)
{
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, then, weak = std::weak_ptr(next)] {
        const auto next = weak.lock();
        expectY("Programming failed at address: " + hexText(static_cast<unsigned>(m_wordAddress), 4),
                [this, then, next] {
                    int skipped = 0;
                    while (m_wordAddress < size() && lastThreeDigits(m_wordAddress) == "FFF") {
                        ++m_wordAddress;
                        ++skipped;
                    }
                    progress();
                    if (skipped > 0) {
                        send(command::kSetAddress + hexText(static_cast<unsigned>(m_wordAddress), 4));
                        (*next)();
                    } else if (m_wordAddress < size()) {
                        send(command::kWriteWord + romWordAsSent(m_wordAddress));
                        m_writtenEnd = ++m_wordAddress;
                        (*next)();
                    } else {
                        send(command::kEndPass);
                        then();
                    }
                });
    };
    send(command::kWriteWord + romWordAsSent(m_wordAddress));
    m_writtenEnd = ++m_wordAddress;
    (*next)();
}

// Block 3: every word in turn, "KI" stepping over the blank ones.
void ProgrammerScreen::writeLoop5x(std::function<void()> then)
{
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, then, weak = std::weak_ptr(next)] {
        const auto next = weak.lock();
        expectY("Programming failed at address: " + hexText(static_cast<unsigned>(m_wordAddress), 4),
                [this, then, next] {
                    progress();
                    if (m_wordAddress < size()) {
                        const std::string digits = lastThreeDigits(m_wordAddress);
                        send(digits == "FFF" ? command::k5xNextAddress : command::k5xWriteWord + digits);
                        ++m_wordAddress;
                        (*next)();
                    } else {
                        then();
                    }
                });
    };
    send(command::k5xWriteWord + lastThreeDigits(m_wordAddress));
    ++m_wordAddress;
    (*next)();
}

// Block 5.
void ProgrammerScreen::verifyPass5x(const std::string& message, std::function<void()> then)
{
    if (m_wordAddress >= size()) {
        then();
        return;
    }
    send(command::k5xReadWord);
    expect(3, [this, message, then](const std::string& reply) {
        if (reply.substr(0, 3) != lastThreeDigits(m_wordAddress)) {
            fail(message + hexText(static_cast<unsigned>(m_wordAddress), 4));
            return;
        }
        ++m_wordAddress;
        progress();
        verifyPass5x(message, then);
    });
}

// Block 13.
void ProgrammerScreen::wordRead5x(std::function<void()> then)
{
    if (m_wordAddress >= size()) {
        then();
        return;
    }
    send(command::k5xReadWord);
    expect(3, [this, then](const std::string& reply) {
        const std::optional<int> word = hexReply(reply, 3);
        if (!word) {
            failOnReply();
            return;
        }
        AddDataToList(static_cast<std::uint16_t>(*word));
        wordRead5x(then);
    });
}

void ProgrammerScreen::programMode3()
{
    auto afterLoop = [this] {
        auto fuse = [this] {
            expect(1, [this](const std::string&) {
                if (m_switches.multyv) {
                    lamp("funca");
                    lamp("verfon");
                }
                configWrite();
            });
        };
        if (!m_switches.multyv) {
            fuse();
            return;
        }
        expect(1, [this, fuse](const std::string&) {
            send(command::kTwelveBitPass);
            expect(1, [this, fuse](const std::string&) {
                lamp("funca");
                lamp("bar");
                lamp("vhi");
                lamp("verfon");
                send(command::kLevelHigh);
                waitY([this, fuse] {
                    m_wordAddress = 0;
                    verifyPass("PROM Verify Hi error at address:  ", m_writtenEnd, [this, fuse] {
                        send(command::kEndPass);
                        expect(1, [this, fuse](const std::string&) {
                            send(command::kTwelveBitPass);
                            expect(1, [this, fuse](const std::string&) {
                                lamp("bar");
                                lamp("vlow");
                                send(command::kLevelLow);
                                waitY([this, fuse] {
                                    m_wordAddress = 0;
                                    verifyPass("PROM Verify Lo error at address:  ", m_writtenEnd, [this, fuse] {
                                        lamp("funca");
                                        lamp("progon");
                                        send(command::kEndPass);
                                        fuse();
                                    });
                                });
                            });
                        });
                    });
                });
            });
        });
    };
    auto write = [this, afterLoop] {
        send(command::kTwelveBitPass);
        expect(1, [this, afterLoop](const std::string&) { writeLoop12(afterLoop); });
    };
    if (!m_switches.erased) {
        expect(4, [write](const std::string&) { write(); });
        return;
    }
    expect(4, [this, write](const std::string&) {
        send(command::kReadConfig12);
        expect(4, [this, write](const std::string& configuration) {
            const bool fuseBlank = configuration.substr(0, 4) == "0FFF";
            send(command::kBlankCheck);
            expect(1, [this, write, fuseBlank](const std::string& reply) {
                // The question stops the time-out only while it is open: the reply to "T0" is awaited as any other.
                const bool romBlank = reply[0] == 'Y';
                lamp("funca");
                send(command::kBlankQuestion);
                const bool goOn = (fuseBlank && romBlank) ||
                                  box(notErasedQuestion(fuseBlank, romBlank), platform::MessageType::Information,
                                      platform::MessageButtons::YesNo) == platform::Answer::Yes;
                expect(1, [this, write, goOn](const std::string&) {
                    if (goOn) {
                        lamp("progon");
                        send(command::kEndPass);
                        expect(1, [write](const std::string&) { write(); });
                    } else {
                        endDialogue();
                        send(command::kQuit);
                    }
                    startTimeout();
                });
            });
        });
    });
}

void ProgrammerScreen::programMode4()
{
    auto afterLoop = [this] {
        if (!m_switches.multyv) {
            lamp("funca");
            lamp("progon");
            fuseWrite5x(false);
            return;
        }
        verifyBothLevels5x([this] {
            lamp("funca");
            lamp("progon");
            fuseWrite5x(true);
        });
    };
    auto write = [this, afterLoop] {
        send(command::k5xNextAddress);
        expect(1, [this, afterLoop](const std::string&) { writeLoop5x(afterLoop); });
    };
    if (!m_switches.erased) {
        expect(4, [write](const std::string&) { write(); });
        return;
    }
    expect(4, [this, write](const std::string&) {
        send(command::k5xBlankCheck);
        expect(1, [this, write](const std::string& reply) {
            // The question stops the time-out only while it is open: the reply to "T0" is awaited as any other.
            lamp("funca");
            send(command::kBlankQuestion);
            const bool goOn = reply[0] != 'N' || box("Device is not blank. Continue?", platform::MessageType::Error,
                                                     platform::MessageButtons::YesNo) == platform::Answer::Yes;
            expect(1, [this, write, goOn](const std::string&) {
                if (goOn) {
                    lamp("progon");
                    send(command::kBlankGoOn);
                    expect(1, [write](const std::string&) { write(); });
                } else {
                    endDialogue();
                    send(command::kQuit);
                }
                startTimeout();
            });
        });
    });
}

void ProgrammerScreen::programFuseOnly5x()
{
    expect(4, [this](const std::string&) { fuseWrite5x(false); });
}

// "KWF" writes the configuration the header carried; with MULTYV it is read back at the Hi and the Lo level.
void ProgrammerScreen::fuseWrite5x(bool verifyLamp)
{
    send(command::k5xWriteConfig);
    expectY("Programming Fuse failed", [this, verifyLamp] {
        if (!m_switches.multyv) {
            lamp("bar");
            succeed("Programming complete");
            return;
        }
        if (verifyLamp) {
            lamp("funca");
            lamp("verfon");
        }
        send(command::kLevelHigh);
        expect(1, [this](const std::string&) {
            send(command::k5xReadConfig);
            expect(3, [this](const std::string& high) {
                if (high.substr(0, 3) != expectedFuse()) {
                    fail("Programming Fuse Hi failed");
                    return;
                }
                send(command::kLevelLow);
                expect(1, [this](const std::string&) {
                    send(command::k5xReadConfig);
                    expect(3, [this](const std::string& low) {
                        if (low.substr(0, 3) == expectedFuse()) {
                            succeed("Programming complete");
                        } else {
                            fail("Programming Fuse Lo failed");
                        }
                    });
                });
            });
        });
    });
}

// The words written are read back at the Hi level and then at the Lo level; `then` runs after both passed.
void ProgrammerScreen::verifyBothLevels5x(std::function<void()> then, int level)
{
    static const char* const kMessages[] = {"PROM Verify Hi error at address:  ", "PROM Verify Lo error at address:  "};
    send(command::k5xEndPass);
    expect(1, [this, then, level](const std::string&) {
        send(command::k5xNextAddress);
        expect(1, [this, then, level](const std::string&) {
            if (level == 0) {
                lamp("funca");
            }
            lamp("bar");
            lamp(level == 0 ? "vhi" : "vlow");
            if (level == 0) {
                lamp("verfon");
            }
            send(level == 0 ? command::kLevelHigh : command::kLevelLow);
            waitY([this, then, level] {
                m_wordAddress = 0;
                verifyPass5x(kMessages[level], [this, then, level] {
                    if (level == 0) {
                        verifyBothLevels5x(then, 1);
                    } else {
                        then();
                    }
                });
            });
        });
    });
}

void ProgrammerScreen::verifyMode3(bool blankImage)
{
    if (blankImage) {
        expect(4, [this](const std::string&) {
            send(command::kReadConfig12);
            expect(4, [this](const std::string& configuration) {
                if (configuration.substr(0, 4) != "0FFF") {
                    fail("Fuse verify Error");
                    return;
                }
                send(command::kBlankCheck);
                expect(1, [this](const std::string& reply) {
                    stopTimeout();
                    endDialogue();
                    send(command::kQuit);
                    box(reply[0] == 'Y' ? "Chip verified" : "ROM verify error.", platform::MessageType::Information);
                    startTimeout();
                });
            });
        });
        return;
    }
    struct Level {
        const char* fuse;
        const char* words;
    };
    static const Level kLevels[] = {{"Fuse Verify Error", "Verify Error at address:  "},
                                    {"Fuse Verify Hi Error", "Verify Hi Error at address:  "},
                                    {"Fuse Verify Lo Error", "Verify Lo Error at address:  "}};
    auto pass = std::make_shared<std::function<void(int)>>();
    *pass = [this, weak = std::weak_ptr(pass)](int level) {
        const auto pass = weak.lock();
        send(command::kReadConfig12);
        expect(4, [this, pass, level](const std::string& configuration) {
            if (!twelveBitConfigMatches(configuration, 4)) {
                fail(kLevels[level].fuse);
                return;
            }
            m_wordAddress = 0;
            verifyPass(kLevels[level].words, size(), [this, pass, level] {
                if (level == 2 || (level == 0 && !m_switches.multyv)) {
                    succeed("Data verified");
                    return;
                }
                m_wordAddress = 0;
                lamp("bar");
                send(command::kEndPass);
                expect(1, [this, pass, level](const std::string&) {
                    lamp(level == 0 ? "vhi" : "vlow");
                    send(level == 0 ? command::kLevelHigh : command::kLevelLow);
                    waitY([pass, level] { (*pass)(level + 1); });
                });
            });
        });
    };
    expect(4, [pass](const std::string&) { (*pass)(0); });
}

void ProgrammerScreen::verifyMode4()
{
    struct Level {
        const char* fuse;
        const char* words;
    };
    static const Level kLevels[] = {{"Fuse Verify Error", "Verify Error at address:  "},
                                    {"Fuse Verify Hi Error", "Verify Hi Error at address:  "},
                                    {"Fuse Verify Lo Error", "Verify Lo Error at address:  "}};
    auto pass = std::make_shared<std::function<void(int, const std::string&)>>();
    *pass = [this, weak = std::weak_ptr(pass)](int level, const std::string& configuration) {
        const auto pass = weak.lock();
        if (!twelveBitConfigMatches(configuration, 3)) {
            fail(kLevels[level].fuse);
            return;
        }
        m_wordAddress = 0;
        verifyPass5x(kLevels[level].words, [this, pass, level] {
            if (level == 2 || (level == 0 && !m_switches.multyv)) {
                succeed("Data verified");
                return;
            }
            m_wordAddress = 0;
            lamp("bar");
            lamp(level == 0 ? "vhi" : "vlow");
            send(level == 0 ? command::kLevelHigh : command::kLevelLow);
            auto readFuse = [this, pass, level] {
                send(command::k5xReadConfig);
                expect(3, [pass, level](const std::string& reply) { (*pass)(level + 1, reply); });
            };
            if (level == 0) {
                expect(1, [readFuse](const std::string&) { readFuse(); });
            } else {
                waitY(readFuse);
            }
        });
    };
    expect(4, [this, pass](const std::string&) {
        send(command::k5xReadWord);
        expect(3, [pass](const std::string& reply) { (*pass)(0, reply); });
    });
}

void ProgrammerScreen::finishTwelveBitRead()
{
    endDialogue();
    m_listTop = 0;
    drawList();
    m_readInProgress = false;
    send(command::kQuit);
    box("Finished reading", platform::MessageType::Information);
    lamp("bar");
    startTimeout();
}

void ProgrammerScreen::readMode3()
{
    expect(4, [this](const std::string&) {
        send(command::kReadConfig12);
        expect(4, [this](const std::string& configuration) {
            if (twelveBitConfigRead(configuration, 4)) {
                wordRead(ProgramImage::kBlankTwelveBitWord, [this] { finishTwelveBitRead(); });
            }
        });
    });
}

void ProgrammerScreen::readMode4()
{
    expect(4, [this](const std::string&) {
        send(command::k5xReadWord);
        expect(3, [this](const std::string& configuration) {
            if (twelveBitConfigRead(configuration, 3)) {
                wordRead5x([this] { finishTwelveBitRead(); });
            }
        });
    });
}

void ProgrammerScreen::eraseMode3()
{
    expect(4, [this](const std::string&) {
        send(command::kReadConfig12);
        expect(4, [this](const std::string& configuration) {
            if (configuration.substr(0, 4) != "0FFF") {
                stopTimeout();
                endDialogue();
                send(command::kQuit);
                box("Fuse is not erased", platform::MessageType::Information);
                startTimeout();
                return;
            }
            send(command::kBlankCheck);
            expect(1, [this](const std::string& reply) {
                stopTimeout();
                endDialogue();
                send(command::kQuit);
                box(reply[0] == 'Y' ? "Chip is erased" : "ROM is not erased", platform::MessageType::Information);
                startTimeout();
            });
        });
    });
}

void ProgrammerScreen::eraseMode4()
{
    expect(4, [this](const std::string&) {
        send(command::k5xBlankCheck);
        expect(1, [this](const std::string& reply) {
            stopTimeout();
            endDialogue();
            send(command::kQuit);
            box(reply[0] == 'Y' ? "Device is blank" : "Device is not blank", platform::MessageType::Error);
            startTimeout();
        });
    });
}

} // namespace kivoburner
