#pragma once

#include "sim/core/AnimationChipAdapter.h"
#include "sim/core/RunControl.h"

#include <QObject>
#include <functional>

class QWidget;

namespace kivosim {

class AnimationLink;
class AnimationView;
class Chip;

// Everything a run of the animation needs on a main window: the run control over the engine, the animated
// picture laid over the window's paint box (above it, below the register panels) and the link to the window's
// buttons and menu entries. Owned by the window (a child object), so it lives and dies with it.
class AnimationSession : public QObject {
    Q_OBJECT
public:
    AnimationSession(QWidget* window, QWidget* paintBox, Chip& chip);

    RunControl& control() { return m_control; }
    AnimationChipAdapter& adapter() { return m_adapter; }
    AnimationView* view() const { return m_view; }
    AnimationLink* link() const { return m_link; }

    // The List window shown modally at a breakpoint or a requested pause.
    void setShowListWindow(std::function<void()> show);
    // The Enter Data dialog, opened at an instruction boundary for an edit asked for while running.
    void setOpenRegisterEdit(std::function<void()> open) { m_openEdit = std::move(open); }
    // The window's share of every start of a run.
    void setStartUp(std::function<void()> startUp) { m_startUp = std::move(startUp); }
    // Called after every refresh, for the window's own register panels and grids.
    void setAfterRefresh(std::function<void()> refresh) { m_afterRefresh = std::move(refresh); }

private:
    void refresh();

    AnimationChipAdapter m_adapter;
    RunControl m_control;
    AnimationView* m_view = nullptr;
    AnimationLink* m_link = nullptr;
    std::function<void()> m_showList;
    std::function<void()> m_openEdit;
    std::function<void()> m_startUp;
    std::function<void()> m_afterRefresh;
};

} // namespace kivosim
