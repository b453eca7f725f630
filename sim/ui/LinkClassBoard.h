#pragma once

#include "sim/core/ClassLink.h"

#include <QString>

namespace kivosim {

// The classroom board reached through the window link: its window class, its program beside KivoSim's.
class LinkClassBoard final : public ClassBoard {
public:
    // programFolder: where KivoClass is started from (KivoSim's own folder).
    explicit LinkClassBoard(QString programFolder);

    bool boardRunning() override;
    void startBoard() override;
    void waitMs(int ms) override;
    bool send(const std::string& text) override;
    void raiseBoard() override;

private:
    QString m_programFolder;
};

} // namespace kivosim
