/*
 * Draws a frameless dialog from a style sheet and lets the user drag it. The constructor fixes the
 * size, sets the style and the rounded mask, then adds the title label. Painting lays the style's
 * background down first and a black box on top of it. A drag starts in mousePressEvent, which
 * stores the offset that mouseMoveEvent needs. A resize renews both the mask and the label's
 * geometry.
 */
#include "DialogFrame.h"

#include "UWidgetStyleTool.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

const int DialogFrame::INFORMATION_LABEL_X = 42;
const int DialogFrame::INFORMATION_LABEL_Y = 26;
const int DialogFrame::INFORMATION_LABEL_WIDTH = 302;
const int DialogFrame::INFORMATION_LABEL_HEIGHT = 40;
const int DialogFrame::INFORMATION_BOTTOM_BOX_X = 8;
const int DialogFrame::INFORMATION_BOTTOM_BOX_Y = 35;
const int DialogFrame::INFORMATION_BOTTOM_BOX_WIDTH = 72;
const int DialogFrame::INFORMATION_BOTTOM_BOX_HEIGHT = 24;

namespace
{
const int kCornerRadius = 5;

QString FrameStyle(bool tallBottomBorder)
{
    const QString indent = QStringLiteral("\t\t\t\t\t\t\t  ");
    // The DialogFrame selector matches derived dialogs too, but keeps the border and the image off
    // child widgets.
    const QString style = QStringLiteral("DialogFrame {padding:0px;") + indent +
                          QStringLiteral("background-color:transparent;") + indent + QStringLiteral("border:20px;") +
                          indent + QStringLiteral("border-bottom:%1px;") + indent +
                          QStringLiteral("border-image:url('%2Dialog_Background.png') strech;") + indent +
                          QStringLiteral("border-radius:0px}");
    // The first arg fills %1 with 80 or 20, the second fills %2 with the image folder.
    return style.arg(tallBottomBorder ? 80 : 20).arg(UWidgetStyleTool::UiFolder());
}
} // namespace

DialogFrame::DialogFrame(QWidget* parent, const QString& title, bool tallBottomBorder, int width, int height)
    : QDialog(parent, Qt::WindowFlags()), m_nWidth(width), m_nHeight(height), m_bTallBottomBorder(tallBottomBorder),
      m_strTitle(title)
{
    setFixedSize(width, height);
    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(FrameStyle(tallBottomBorder));
    resetVisibleRegion();

    m_pInformationLabel = new QLabel(this);
    m_pInformationLabel->setGeometry(INFORMATION_LABEL_X, INFORMATION_LABEL_Y, width, INFORMATION_LABEL_HEIGHT);
    QFont font(UWidgetStyleTool::StandardFontFamily(), 21, 75);
    m_pInformationLabel->setFont(font);
    m_pInformationLabel->setStyleSheet(QStringLiteral("color:#D2D2D2;background-color:transparent;"));
    // A title may name a file or a patient: shown as it is, never as rich text.
    m_pInformationLabel->setTextFormat(Qt::PlainText);
    m_pInformationLabel->setText(title);
}

DialogFrame::~DialogFrame() = default;

void DialogFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_WindowPos = pos();
        m_MousePos = event->globalPos();
        // The offset stays constant during a drag. Pressed at (500, 300) with the dialog at (400,
        // 250), it is (100, 50); a cursor at (520, 310) then moves the dialog to (420, 260).
        m_DragOffset = m_MousePos - m_WindowPos;
    }
}

void DialogFrame::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - m_DragOffset);
}

void DialogFrame::paintEvent(QPaintEvent* event)
{
    // Style-sheet backgrounds of a derived widget are drawn only on request.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialog::paintEvent(event);
    // Must follow the background, which would otherwise cover it. The title label overlaps this
    // box from x 42 to 79 but stays visible, since children are painted after their parent.
    painter.fillRect(INFORMATION_BOTTOM_BOX_X, INFORMATION_BOTTOM_BOX_Y, INFORMATION_BOTTOM_BOX_WIDTH,
                     INFORMATION_BOTTOM_BOX_HEIGHT, Qt::black);
}

void DialogFrame::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A mask does not follow the widget's size, so it is built anew.
    resetVisibleRegion();
    // The pointer is null until the constructor has made the label, and a resize may come before
    // that.
    if (m_pInformationLabel)
        m_pInformationLabel->setGeometry(INFORMATION_LABEL_X, INFORMATION_LABEL_Y, width(), INFORMATION_LABEL_HEIGHT);
}

void DialogFrame::resetVisibleRegion()
{
    UWidgetStyleTool::SetRoundedMask(this, kCornerRadius);
}
