/*
 * Declares the window that serves the quiz as its screen: the quiz draws through the QuizScreen
 * overrides, and the window passes user input back to it. Drawing goes to m_bg first and from
 * there to m_surface, which is what gets painted.
 */
#pragma once

#include "platform/core/Raster.h"
#include "quiz/core/Quiz.h"
#include "quiz/core/QuizScreen.h"

#include <QImage>
#include <QWidget>

class QPushButton;

namespace kivoask {

// TQuizFm: the quiz's only window. Everything is drawn on the background image `Bg`; the lamp chase lights lamps
// on the window surface only, so any later drawing on `Bg` shows the frame's lamps olive again.
class QuizWindow final : public QWidget, public QuizScreen {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 635;
    static constexpr int kClientHeight = 456;

    explicit QuizWindow(QWidget* parent = nullptr);

    Quiz& quiz() { return m_quiz; }
    const QImage& background() const { return m_bg; }
    const platform::Raster& surface() const { return m_surface; }

    // Or and And combine the picture's bits with the background and work as a pair for masked
    // pictures; CopyOutside ignores the given x and draws beyond the right edge.
    enum class PasteMode { Copy = 0, Or = 1, And = 2, CopyOutside = 3 };
    void PasteThePicture(const QString& name, int x, int y, PasteMode mode);
    void PasteNewPicture(const QString& name, int x, int y, PasteMode mode);

    void drawBackground() override;
    void drawSoundIcon(bool on) override;
    void drawQuestionBox(const std::string& text) override;
    void drawFrame(int box, FrameLook look) override;
    void fillAnswerBoxes() override;
    void drawChoice(int box, const std::string& text) override;
    void drawScore(int score) override;
    void drawQuestionNumber(int number) override;
    void lightLamp(int x, int y) override;
    void pasteBlank() override;
    void pasteMultyOutside() override;
    void showQuestButton() override;
    void setQuestCaption(const std::string& caption) override;
    bool isActiveWindow() override;
    void closeWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void pastePair(const QString& mask, const QString& image, int x, int y);
    void drawNumber(int number, int left, QColor colour);
    void backgroundChanged();

    // m_bg and m_surface must keep the same size, as one is copied over the other byte for byte.
    QImage m_bg;
    platform::Raster m_surface{kClientWidth, kClientHeight};
    // Owned by the window as its Qt parent, which deletes it.
    QPushButton* m_quest;
    // Declared last, so it is built after the picture and surface it draws on and destroyed before
    // them.
    Quiz m_quiz;
};

} // namespace kivoask
