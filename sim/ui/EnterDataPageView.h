#pragma once

#include <QWidget>

namespace kivosim {

// The RAM page indicator (`page`): which bank STATUS's RP0 selects, as the Enter Data dialog and the STATUS step
// report it.
class EnterDataPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 41;
    static constexpr int kHeight = 17;

    explicit EnterDataPageView(QWidget* parent);
    void showPage(int page);
    int page() const { return m_page; }
    static QImage picture(int page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_page = 0;
};

} // namespace kivosim
