/*
 * Joins one engine to its view and window. addView() must come before startEngine(), which uses
 * the pointers it sets, and closing asks the engine first. The engine is not owned here and must
 * stay alive while the window uses it.
 */
#include "TutorWindow.h"

#include "platform/core/Help.h"
#include "platform/qt/Widgets.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace tutors {

TutorWindow::TutorWindow(const char* objectName, const char* title, void (*addPictures)(PictureBook&), const char* icon)
{
    setObjectName(objectName);
    setWindowTitle(title);
    addPictures(m_pictures);
    // An unknown icon name leaves the window's icon unset.
    if (const std::optional<QImage> image = m_pictures.image(icon)) {
        setWindowIcon(QIcon(QPixmap::fromImage(*image)));
    }
    platform::setFixedClientSize(this, LessonEngine::kClientWidth, LessonEngine::kClientHeight);
}

void TutorWindow::addView(LessonEngine& engine, const QString& skipName)
{
    m_engine = &engine;
    m_view = new LessonView(this, engine, skipName);
}

void TutorWindow::startEngine()
{
    connect(m_view, &LessonView::exitClicked, this, &QWidget::close);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // An activation before the window is shown is ignored.
        if (state == Qt::ApplicationActive && isVisible()) {
            m_engine->ApplicationActivate();
        }
    });
    // Set before FormCreate() so that changes reported during it are shown.
    m_engine->setOnChanged([this] { refresh(); });
    m_engine->FormCreate();
}

void TutorWindow::closeEvent(QCloseEvent* event)
{
    if (!m_engine->FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Help is shut down only once the engine has agreed to close.
    platform::HelpSystem::instance().quit();
    event->accept();
}

} // namespace tutors
