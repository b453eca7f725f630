/*
 * Builds the parts of a run in dependency order: adapter over the chip, run control over the
 * adapter, view over the control's step player, then the link that ties them to the window. The
 * run control reaches the window only through the hooks set here, and its refresh hook drives the
 * link and then the window's own callback.
 */
#include "sim/ui/AnimationSession.h"

#include "sim/ui/AnimationBackground.h"
#include "sim/ui/AnimationLink.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/ChipArtwork.h"

#include <QWidget>

namespace kivosim {

AnimationSession::AnimationSession(QWidget* window, QWidget* paintBox, Chip& chip)
    : QObject(window), m_adapter(chip), m_control(m_adapter)
{
    setObjectName("AnimationSession");
    QWidget* parent = paintBox ? paintBox->parentWidget() : window;
    m_view = new AnimationView(parent, m_control.player());
    m_view->setBackground(animationBackground(chipArtwork()));
    if (paintBox) {
        m_view->move(paintBox->pos());
        // Above the paint box, below every panel laid over the picture.
        m_view->lower();
        // The view was lowered first, so lowering the paint box now puts it at the very bottom
        // with the view directly above.
        paintBox->lower();
    }
    m_link = new AnimationLink(window, m_control, m_view);
    // Each hook tests its callback when it is called, not now, because the window sets the
    // callbacks after construction and may leave some empty.
    m_control.setHooks({[this] {
                            if (m_showList) {
                                m_showList();
                            }
                        },
                        [this] {
                            if (m_openEdit) {
                                m_openEdit();
                            }
                        },
                        [this] { refresh(); },
                        [this] {
                            if (m_startUp) {
                                m_startUp();
                            }
                        }});
}

void AnimationSession::setShowListWindow(std::function<void()> show)
{
    m_showList = std::move(show);
}

void AnimationSession::refresh()
{
    m_link->refresh();
    if (m_afterRefresh) {
        m_afterRefresh();
    }
}

} // namespace kivosim
