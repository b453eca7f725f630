#pragma once

#include <QWidget>

namespace kivolingo {

// "Instructions": the statement syntax list, one statement a line.
class InstructionsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit InstructionsWindow(QWidget* parent);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace kivolingo
