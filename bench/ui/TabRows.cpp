/*
 * Cuts a strip of button rows from the top of a tab widget's area and links buttons and pages in
 * both directions. Everything is laid out once, in the constructor, from the tab widget's
 * geometry, captions and object names, so these must be set beforehand; later changes to them are
 * not followed.
 */
#include "TabRows.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace kivobench {

TabRows::TabRows(QTabWidget* pages, std::initializer_list<int> rows) : QWidget(pages->parentWidget())
{
    setObjectName(pages->objectName() + "Tabs");
    const QRect area = pages->geometry();
    setGeometry(area.left(), area.top(), area.width(), kRowHeight * static_cast<int>(rows.size()));
    pages->setGeometry(area.left(), area.top() + height(), area.width(), area.height() - height());
    pages->findChild<QTabBar*>()->hide();

    auto* group = new QButtonGroup(this);
    int tab = 0;
    int y = 0;
    // Each count must be at least 1, since it divides the spare width, and together they must not
    // exceed the number of pages, whose widgets are asked for their names.
    for (const int count : rows) {
        const QFontMetrics metrics(font());
        int textWidth = 0;
        for (int i = 0; i < count; ++i) {
            textWidth += metrics.horizontalAdvance(pages->tabText(tab + i));
        }
        // The row's spare width is shared out evenly, the last tab taking what rounding leaves.
        const int spare = (width() - textWidth) / count;
        int x = 0;
        for (int i = 0; i < count; ++i, ++tab) {
            auto* button = new QToolButton(this);
            button->setObjectName(pages->widget(tab)->objectName() + "Tab");
            button->setText(pages->tabText(tab));
            button->setCheckable(true);
            // With a width of 300 and three captions taking 200 in all, spare is 33; the last
            // button also gets the odd pixel.
            const int w = i == count - 1 ? width() - x : metrics.horizontalAdvance(button->text()) + spare;
            button->setGeometry(x, y, w, kRowHeight);
            group->addButton(button, tab);
            x += w;
        }
        y += kRowHeight;
    }
    connect(group, &QButtonGroup::idClicked, pages, &QTabWidget::setCurrentIndex);
    const auto follow = [group](int index) {
        if (QAbstractButton* button = group->button(index)) {
            button->setChecked(true);
        }
    };
    // A page changed in code checks its button too; setChecked emits no idClicked, so the two
    // connections cannot set each other off.
    connect(pages, &QTabWidget::currentChanged, this, follow);
    follow(pages->currentIndex());
}

} // namespace kivobench
