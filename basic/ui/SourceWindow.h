#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace kivolingo {

// "Source Code": the generated assembler text, read-only.
class SourceWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SourceWindow(QWidget* parent);
    void showText(const QStringList& lines);
    void clearText();
    QString text() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_parseMemo;
};

} // namespace kivolingo
