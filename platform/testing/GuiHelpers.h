#pragma once

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

namespace platform::testing {

// The child of a window with that objectName; the test fails when there is none.
template <typename T> T* child(const QObject* root, const QString& objectName)
{
    T* found = root->findChild<T*>(objectName);
    EXPECT_NE(found, nullptr) << "no child named " << objectName.toStdString();
    return found;
}

// Triggers a menu entry or tool action as a click would: it must exist and be enabled.
inline void trigger(const QObject* root, const QString& actionName)
{
    QAction* action = child<QAction>(root, actionName);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << actionName.toStdString() << " is disabled";
    action->trigger();
}

} // namespace platform::testing
