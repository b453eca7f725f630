#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace kivobench {

struct BenchOptions;
class SerialEepromPage;

// "Options": the settings of the instruments and parts on five pages. There is no OK or Cancel: the controls
// show the options when the dialog opens and are written back when it closes, the number boxes raised to their
// minimum.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(QWidget* mainWindow, BenchOptions& options);

    QTabWidget* OptionPage() const { return m_pages; }
    SerialEepromPage* serialEepromPage() const { return m_serialEeprom; }
    // Brings a page to the front by its caption ("General", "Async", ...).
    void showPage(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addPage(const QString& caption, const QString& name);
    QGroupBox* addGroup(QWidget* page, const char* name, const QString& caption, QRect geometry);
    QLabel* addLabel(QWidget* page, const char* name, const QString& caption, QRect geometry);
    QLineEdit* addBox(QWidget* page, const char* name, int maxLength, QRect geometry);
    QCheckBox* addCheck(QWidget* page, const char* name, const QString& caption, QRect geometry);
    QRadioButton* addRadio(QWidget* page, const char* name, const QString& caption, QRect geometry);
    void load();
    void store();

    BenchOptions& m_options;
    QTabWidget* m_pages;
    SerialEepromPage* m_serialEeprom;
    QLineEdit *m_logicWindow, *m_mark, *m_space, *m_step;
    QRadioButton *m_trigAuto, *m_trigExt, *m_trigPos, *m_trigNeg, *m_noGate, *m_hiGate, *m_loGate;
    QCheckBox *m_compDel, *m_compMove, *m_cmDir, *m_saveOptions, *m_wdt, *m_initEep, *m_eepRandom, *m_error;
    QRadioButton *m_bits7, *m_bits8, *m_parNone, *m_parOdd, *m_parEven;
};

} // namespace kivobench
