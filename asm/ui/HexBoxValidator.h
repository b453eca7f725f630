#pragma once

#include <QValidator>
#include <functional>

namespace kivoasm {

// The one filter of the address boxes: whatever brings text in (a typed key, Ctrl+V, the context menu's Paste, a
// drop) passes each character through the assembler's own key rule, which says why it refuses one. Editing keys
// (Ctrl+A, Ctrl+C, the arrows) bring no text and so are never refused.
class HexBoxValidator final : public QValidator {
public:
    HexBoxValidator(std::function<bool(char)> acceptKey, QObject* parent)
        : QValidator(parent), m_acceptKey(std::move(acceptKey))
    {
    }
    State validate(QString& input, int& position) const override;

private:
    std::function<bool(char)> m_acceptKey;
};

} // namespace kivoasm
