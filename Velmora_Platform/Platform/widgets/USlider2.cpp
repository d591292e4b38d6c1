/*
 * Shows one value as a handle on a track and lets the mouse change it. paintEvent derives radius,
 * track and handle rectangle from the width and m_fValue, and the press handler tests that
 * rectangle. calculationPos turns a pointer position back into a value and emits valueChanged.
 */
#include "USlider2.h"

#include "USliderSupport.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
const char* const kHandleNormal = "Player_Button_Schedule_Normal.png";
const char* const kHandleFloat = "Player_Button_Schedule_Float.png";
const float kMinimumRadius = 5;
} // namespace

USlider2::USlider2(QWidget* parent, float a, float b, float c, QString trackColour, QString handleColour)
    : QFrame(parent), m_fA(a), m_fB(b), m_fC(c), m_Images(USliderSupport::LoadImages()), m_TrackColour(trackColour),
      m_ProgressColour(QStringLiteral("#006561")), m_HandleColour(handleColour)
{
    m_pHandleImage = m_Images.value(kHandleNormal);
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
}

USlider2::~USlider2()
{
    // m_pHandleImage points into this map and needs no delete of its own.
    qDeleteAll(m_Images);
}

float USlider2::radius() const
{
    const float design = 2 * m_fA + m_fB;
    const float r = design == 0 ? 0.0f : m_fA * width() / design;
    // The lower limit keeps the handle large enough to see and grab on a narrow widget.
    return std::max(r, kMinimumRadius);
}

void USlider2::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const float r = radius();
    // Later paints keep the handle in proportion to the width.
    m_fA = r;
    // Thickness and track length follow the radius, so that radius and track add up to the current
    // width: width 720 gives radius 10, thickness 8 and length 700.
    m_fC = r * 0.8f;
    m_fB = width() - 2 * r;
    // At width 720 and radius 10, value 25 of 100 puts the centre at 700 * 0.25 + 10 = 185.
    // paintSlider needs this position for the filled part, so it is set first.
    m_nHandleX = static_cast<int>((width() - 2 * r) * m_fValue / m_fMaximum + r);
    QPainter painter(this);
    paintSlider(&painter);
    const int ir = static_cast<int>(r);
    m_HandleRect = QRect(static_cast<int>(m_nHandleX - r), height() / 2 - ir, static_cast<int>(2 * r),
                         static_cast<int>(2 * r));
    paintHandle(&painter);
}

void USlider2::paintSlider(QPainter* painter)
{
    const float r = m_fA;
    const int y = static_cast<int>(height() / 2 - m_fC / 2);
    const int thickness = static_cast<int>(m_fC);
    paintRectangle(QRect(static_cast<int>(r), y, static_cast<int>(width() - 2 * r), thickness), m_TrackColour,
                   painter);
    paintRectangle(QRect(static_cast<int>(r), y, static_cast<int>(m_nHandleX - r), thickness), m_ProgressColour,
                   painter);
}

void USlider2::paintHandle(QPainter* painter)
{
    if (m_pHandleImage)
        painter->drawImage(m_HandleRect, *m_pHandleImage);
}

void USlider2::calculationPos(QPoint p)
{
    const float r = radius();
    const float length = width() - 2 * r;
    // Holds the raw pointer position, which may lie beyond the track; the next paint replaces it
    // with one derived from the clamped value.
    m_nHandleX = p.x();
    // A track without length has nowhere to go but its start.
    const float t = length <= 0 ? 0.0f : std::clamp((p.x() - r) / length, 0.0f, 1.0f);
    m_fValue = t * m_fMaximum;
    // The value goes out twice to fill both parameters of the signal.
    emit valueChanged(m_fValue, m_fValue);
}

void USlider2::paintRoundRectangle(QRect rect, QColor colour, QPainter* painter)
{
    USliderSupport::FillRoundRectangle(rect, colour, painter);
}

void USlider2::paintEllipse(QRect rect, QColor colour, QPainter* painter)
{
    USliderSupport::FillEllipse(rect, colour, painter);
}

void USlider2::paintPolygon(QPolygon polygon, QColor colour, QPainter* painter)
{
    USliderSupport::FillPolygon(polygon, colour, painter);
}

void USlider2::paintRectangle(QRect rect, QColor colour, QPainter* painter)
{
    painter->fillRect(rect, colour);
}

void USlider2::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    m_pHandleImage = m_Images.value(kHandleFloat);
    update();
}

void USlider2::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    m_pHandleImage = m_Images.value(kHandleNormal);
    update();
}

void USlider2::mousePressEvent(QMouseEvent* event)
{
    // A press on the handle leaves the value alone, so grabbing it off centre causes no jump until
    // the pointer moves. Before the first paint the rectangle is empty and every press sets the
    // value.
    if (!m_HandleRect.contains(event->pos()))
        calculationPos(event->pos());
}

void USlider2::mouseMoveEvent(QMouseEvent* event)
{
    // Positions outside the widget during a drag are fine, as calculationPos clamps them to the
    // ends.
    if (event->buttons() & Qt::LeftButton)
        calculationPos(event->pos());
}
