/*
 * Runs the bubble as one timed sequence. ShowTip sets the text, shows the window, starts the
 * rising animation and arms a hold timer; when the timer fires or the close button is pressed,
 * deleteBubbleTip disarms the timer and plays the same animation backwards, and its end deletes
 * the widget. m_nTimerId ties the steps together: it is nonzero while a hold timer is armed, and
 * the mouse entering or leaving stops or restarts that timer. The constructor only builds the
 * children, so nothing appears until ShowTip is called.
 */
#include "UBubbleTipWidget.h"

#include "UWidgetStyleTool.h"

#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextEdit>
#include <QTimerEvent>

UBubbleTipWidget::UBubbleTipWidget(QWidget* parent, const QPoint& anchor, int holdTime)
    : QFrame(parent, Qt::ToolTip), m_nHoldTime(holdTime), m_Anchor(anchor)
{
    setFrameStyle(static_cast<int>(QFrame::NoFrame) | static_cast<int>(QFrame::Raised));
    setStyleSheet("UBubbleTipWidget {border:1px solid gray;background: black}");
    const QString folder = UWidgetStyleTool::UiFolder();

    m_pText = new QTextEdit(this);
    m_pText->setReadOnly(true);
    m_pText->setWordWrapMode(QTextOption::WrapAnywhere);
    m_pText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pText->setStyleSheet(QString("QTextEdit{border:none;background-color:transparent;color:white;font-style:%1;"
                                   "font-size:%2px;}")
                               .arg(UWidgetStyleTool::StandardFontFamily())
                               .arg(12));
    m_pText->setGeometry(kMargin, kMargin, m_Size.width() - 2 * kMargin, m_Size.height() - 2 * kMargin);

    m_pClose = new QPushButton(this);
    m_pClose->setGeometry(m_Size.width() - kMargin - m_CloseSize.width(), kMargin, m_CloseSize.width(),
                          m_CloseSize.height());
    const QString state = QString("border:0px;border-radius:%1px;background-image:url(%2Button_Close_Normal.png);"
                                  "background-origin:content;background-position:center;"
                                  "background-repeat:no-repeat;")
                              .arg(m_CloseSize.width() / 2)
                              .arg(folder);
    m_pClose->setStyleSheet(QString("QPushButton{background-color:#FF4949;%1}QPushButton:hover{background-color:#FF8989;"
                                    "%1}QPushButton:pressed{background-color:#B51F1F;%1}"
                                    "QPushButton:disabled{background-color:#1E1E1E;%1}")
                                .arg(state));
    connect(m_pClose, SIGNAL(pressed()), this, SLOT(deleteBubbleTip()));
}

UBubbleTipWidget::~UBubbleTipWidget()
{
    StopHold();
}

QRect UBubbleTipWidget::HiddenRect() const
{
    // With the anchor at (1000, 800) this is x 700, y 800, 300 wide and 0 high, and ShownRect is
    // (700, 700) at 300 by 100: the bottom edge stays at the anchor while the top edge moves.
    return QRect(m_Anchor.x() - m_Size.width(), m_Anchor.y(), m_Size.width(), 0);
}

QRect UBubbleTipWidget::ShownRect() const
{
    return QRect(m_Anchor.x() - m_Size.width(), m_Anchor.y() - m_Size.height(), m_Size.width(), m_Size.height());
}

void UBubbleTipWidget::ShowTip(const QString& text)
{
    // The text names files and patients as a peer sent them: laid out as
    // rich text, a name such as <img src="..."> would have the GUI thread
    // open and read any local file or device.
    m_pText->setPlainText(text);
    show();
    Animate(false);
    // A second ShowTip on a bubble still up must drop the old timer first: only one id is kept,
    // and the forgotten timer would end the new hold early.
    StopHold();
    m_nTimerId = startTimer(m_nHoldTime, Qt::CoarseTimer);
}

void UBubbleTipWidget::deleteBubbleTip()
{
    StopHold();
    Animate(true);
}

void UBubbleTipWidget::Animate(bool sinking)
{
    // The bubble owns its animations: one still running goes with it.
    auto* animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(kAnimationMs);
    animation->setStartValue(HiddenRect());
    animation->setEndValue(ShownRect());
    animation->setEasingCurve(QEasingCurve::Linear);
    if (sinking)
    {
        // Backward runs from the end value to the start value, so the same two rectangles serve
        // both directions. The widget is deleted only on finished(), after the last frame.
        animation->setDirection(QAbstractAnimation::Backward);
        connect(animation, SIGNAL(finished()), this, SLOT(deleteLater()));
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UBubbleTipWidget::StopHold()
{
    if (m_nTimerId != 0)
    {
        // Qt returns 0 from startTimer only when no timer was started, so 0 can stand for "none"
        // here.
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
}

void UBubbleTipWidget::timerEvent(QTimerEvent*)
{
    deleteBubbleTip();
}

void UBubbleTipWidget::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    StopHold();
}

void UBubbleTipWidget::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    StopHold();
    // The hold starts over in full when the mouse leaves; the time already spent is not
    // subtracted.
    m_nTimerId = startTimer(m_nHoldTime, Qt::CoarseTimer);
}
