#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPushButton;
class QTextEdit;

// A small notification bubble: a black tool-tip window with a read-only text
// and a round close button. It rises out of its anchor (its bottom-right
// corner when fully shown), holds, sinks back and deletes itself; while the
// mouse is over it, it holds. The creator makes it with new and forgets it.
class UBubbleTipWidget : public QFrame
{
    Q_OBJECT
public:
    UBubbleTipWidget(QWidget* parent, const QPoint& anchor, int holdTime);
    ~UBubbleTipWidget() override;

    // Shows the text as it is (never as rich text), rising, and starts the
    // hold time.
    void ShowTip(const QString& text);

    // The rectangles of the rise: none high at the anchor, and the full bubble.
    QRect HiddenRect() const;
    QRect ShownRect() const;
    // The hold time runs (it pauses while the mouse is over the bubble).
    bool IsHolding() const { return m_nTimerId != 0; }

protected slots:
    // Sinks the bubble and deletes it once it is down.
    void deleteBubbleTip();

protected:
    void timerEvent(QTimerEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Animate(bool sinking);
    void StopHold();

    static constexpr int kMargin = 10;
    static constexpr int kAnimationMs = 500;
    const QSize m_Size{300, 100};
    const QSize m_CloseSize{14, 14};
    int m_nHoldTime;
    QTextEdit* m_pText = nullptr;
    QPushButton* m_pClose = nullptr;
    int m_nTimerId = 0;
    QPoint m_Anchor;
};
