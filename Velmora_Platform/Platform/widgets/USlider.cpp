/*
 * Holds the slider's state as values, m_fCurMin and m_fCurMax, and converts between them and
 * pixels in both directions. paintEvent turns the values into m_nPos1 and m_nPos2, then
 * paintHandle draws the handles and records their shapes, which mousePressEvent tests later.
 * calculationPos goes the other way: it clamps the pointer, derives a value, emits valueChanged
 * and requests a repaint. Both directions must use the same insets, or a handle would jump away
 * from the pointer at the next paint. m_nActiveHandle selects the value that mouse and keyboard
 * change: 0 the lower, 1 the upper, 2 neither.
 */
#include "USlider.h"

#include "USliderSupport.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
const char* const kHandleNormal = "Player_Button_Schedule_Normal.png";
const char* const kHandleFloat = "Player_Button_Schedule_Float.png";
const char* const kSlideHandle = "ImageButton_Slide2_Normal.png";
const QColor kEnteredHandleColour(154, 205, 50);

// Fraction of the range maximum, 0 for an empty range.
double Fraction(float value, float rangeMax)
{
    return rangeMax == 0 ? 0.0 : static_cast<double>(value) / rangeMax;
}
} // namespace

USlider::USlider(QWidget* parent, float a, float b, float c, QString trackColour, QString handleColour)
    : QFrame(parent), m_fA(a), m_fB(b), m_fC(c), m_Images(USliderSupport::LoadImages()),
      m_TrackColour(trackColour), m_ProgressColour(QStringLiteral("#006561")), m_ActiveHandleColour(handleColour),
      m_InactiveHandleColour(Qt::darkGray)
{
    // value() gives null for a name that is not in the map, which is why the image is tested
    // before it is drawn.
    m_pHandleImage = m_Images.value(kHandleNormal);
    // Key events reach the slider only after a click has given it the focus.
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
}

USlider::~USlider()
{
    // The map owns the images; m_pHandleImage merely points at one of them and must not be deleted
    // as well.
    qDeleteAll(m_Images);
}

void USlider::setRange(float lo, float hi)
{
    m_fMinRange = lo;
    m_fMaxRange = hi;
    // Pulls the upper value down to hi and the lower value up to lo: values 0 and 100 become 10
    // and 50 after setRange(10, 50). A wider range leaves both where they are.
    m_fCurMax = std::min(m_fCurMax, hi);
    m_fCurMin = std::max(lo, m_fCurMin);
}

void USlider::setStyle(SliderStyle sliderStyle, HandleStyle handleStyle)
{
    m_eSliderStyle = sliderStyle;
    m_eHandleStyle = handleStyle;
    // The single-handle styles reset the gap, while the range styles keep the current one. The 36
    // pixel limit applies across the track and matches the fixed coordinates used in painting.
    switch (sliderStyle)
    {
    case SLIDER_HORIZONTAL:
        m_nGap = 0;
        break;
    case SLIDER_VERTICAL:
        setMaximumSize(36, QWIDGETSIZE_MAX);
        m_nGap = 0;
        break;
    case SLIDER_HORIZONTAL_RANGE:
        setMaximumSize(QWIDGETSIZE_MAX, 36);
        break;
    case SLIDER_VERTICAL_RANGE:
        setMaximumSize(36, QWIDGETSIZE_MAX);
        break;
    }
}

void USlider::setOverlap(bool on)
{
    // The gap depends on both styles, so setStyle has to come first. It is the least distance in
    // pixels between the two handle positions: with a gap of 8 and the upper handle at 100, the
    // lower one stops at 92. Arrows and bars are 8 wide, so at that distance they touch without
    // covering each other.
    if (m_eSliderStyle != SLIDER_HORIZONTAL_RANGE && m_eSliderStyle != SLIDER_VERTICAL_RANGE)
        m_nGap = 0;
    else if (on)
        m_nGap = 0;
    else
        m_nGap = m_eHandleStyle > HANDLE_BAR ? 12 : 8;
}

void USlider::setSliderColor(QColor track, QColor progress)
{
    m_TrackColour = track;
    m_ProgressColour = progress;
}

void USlider::setHandleColor(QColor active, QColor inactive)
{
    m_ActiveHandleColour = active;
    m_InactiveHandleColour = inactive;
}

void USlider::SetSliderValue(QString text)
{
    m_strValueText = text;
}

void USlider::setGeo(int x, int y, int w, int h, float scale)
{
    // The fixed size also bounds setGeometry, so the widget keeps the scaled design size and takes
    // its position from x and y. With 700 and 10 as design sizes and a scale of 0.5 it is 350 by
    // 10.
    setFixedSize(static_cast<int>(scale * m_fB), static_cast<int>(2 * scale * m_fA));
    setGeometry(x, y, w, h);
}

bool USlider::isHorizontal() const
{
    return m_eSliderStyle == SLIDER_HORIZONTAL || m_eSliderStyle == SLIDER_HORIZONTAL_RANGE;
}

float USlider::scale() const
{
    // The design width is the track plus a handle radius at both ends. With the default sizes it
    // is 720, so a widget 360 wide has scale 0.5 and a margin of 5.
    const float design = 2 * m_fA + m_fB;
    return design == 0 ? 0.0f : width() / design;
}

float USlider::margin() const
{
    return m_fA * scale();
}

float USlider::toValue(float offset, float length) const
{
    if (length <= 0 || m_fMaxRange == 0)
        return 0;
    // 50 of 200 pixels with a maximum of 100 gives 25.
    return offset / length * m_fMaxRange;
}

bool USlider::hitsHandle(int handle, const QPoint& p) const
{
    // Each look fills either the polygon or the rectangle of a handle. The other one is empty and
    // contains no point, so testing both covers every look.
    const QPolygon& polygon = handle == 0 ? m_Handle1Polygon : m_Handle2Polygon;
    const QRect& rect = handle == 0 ? m_Handle1Rect : m_Handle2Rect;
    return polygon.containsPoint(p, Qt::OddEvenFill) || rect.contains(p);
}

void USlider::calculationPos(QPoint p)
{
    const int W = width();
    const int H = height();
    const float r = margin();
    // Arrows and bars are 8 pixels across and need an inset of 4 at both ends. The other looks use
    // the margin horizontally and 6 pixels vertically.
    const bool small = m_eHandleStyle == HANDLE_ARROW || m_eHandleStyle == HANDLE_BAR;
    const bool known = m_eSliderStyle >= SLIDER_HORIZONTAL && m_eSliderStyle <= SLIDER_VERTICAL_RANGE;
    if (known && isHorizontal() && m_nActiveHandle == 0)
    {
        // The other handle limits the movement first and the track end second, so the end wins if
        // the two conflict. This holds for a single handle too: it cannot pass the position of
        // m_fCurMax. For a bar at width 208, x = 54 gives (54 - 4) / 200 of the maximum, or 25 of
        // 100.
        m_nPos1 = std::max(std::min(p.x(), m_nPos2 - m_nGap), small ? 4 : static_cast<int>(r));
        m_fCurMin = small ? toValue(m_nPos1 - 4, W - 8) : toValue(m_nPos1 - r, W - 2 * r);
    }
    else if (known && isHorizontal() && m_nActiveHandle == 1)
    {
        m_nPos2 = std::min(std::max(p.x(), m_nPos1 + m_nGap), small ? W - 4 : static_cast<int>(W - r));
        m_fCurMax = small ? toValue(m_nPos2 - 4, W - 8) : toValue(m_nPos2 - r, W - 2 * r);
    }
    else if (known && !isHorizontal() && m_nActiveHandle == 0)
    {
        // Pixel y grows downwards while values grow upwards, so the lower value has the larger y
        // and offsets are measured from the bottom. For a bar at height 200, y = 52 gives (196 -
        // 52) / 192 of the maximum, or 75 of 100.
        m_nPos1 = std::min(std::max(p.y(), m_nPos2 + m_nGap), small ? H - 4 : H - 6);
        m_fCurMin = small ? toValue(H - 4 - m_nPos1, H - 8) : toValue(H - 6 - m_nPos1, H - 12);
    }
    else if (known && !isHorizontal() && m_nActiveHandle == 1)
    {
        m_nPos2 = std::max(std::min(p.y(), m_nPos1 - m_nGap), small ? 4 : 6);
        m_fCurMax = small ? toValue(H - 4 - m_nPos2, H - 8) : toValue(H - 6 - m_nPos2, H - 12);
    }
    // Reached with no active handle as well, so the signal can carry unchanged values.
    emit valueChanged(m_fCurMin, m_fCurMax);
    m_bPressed = true;
    update();
}

void USlider::paintSlider(QPainter* painter)
{
    const int W = width();
    const int H = height();
    const float s = scale();
    const float r = margin();
    QRect track;
    QRect progress;
    switch (m_eSliderStyle)
    {
    case SLIDER_HORIZONTAL:
        if (m_eHandleStyle == HANDLE_SLIDE)
        {
            track = QRect(static_cast<int>(r), 20, static_cast<int>(W - 2 * r), static_cast<int>(5 * s));
            progress = QRect(static_cast<int>(r), 20, static_cast<int>(m_nPos1 - r), static_cast<int>(5 * s));
        }
        else
        {
            // Centres the track on the round handle, whose box starts at y = 0 and is two radii
            // high. At scale 1 with radius 10 and thickness 8 the track runs from 6 to 14, around
            // 10.
            const int y = static_cast<int>((m_fA - m_fC / 2) * s);
            const int h = static_cast<int>(m_fC * s);
            track = QRect(static_cast<int>(r), y, static_cast<int>(W - 2 * r), h);
            progress = QRect(static_cast<int>(r), y, static_cast<int>(m_nPos1 - r), h);
        }
        break;
    case SLIDER_VERTICAL:
        track = QRect(17, 4, 2, H - 8);
        // The filled part runs from the handle down to the bottom end of the track at H - 4, where
        // the value is 0.
        progress = QRect(17, m_nPos1, 2, H - 4 - m_nPos1);
        break;
    case SLIDER_HORIZONTAL_RANGE:
        track = QRect(4, 23, W - 8, 2);
        progress = QRect(m_nPos1, 23, m_nPos2 - m_nPos1, 2);
        break;
    case SLIDER_VERTICAL_RANGE:
        track = QRect(17, 4, 2, H - 8);
        // The upper value lies nearer the top, so the filled part starts at m_nPos2 and its height
        // is m_nPos1 - m_nPos2.
        progress = QRect(17, m_nPos2, 2, m_nPos1 - m_nPos2);
        break;
    }
    paintRectangle(track, m_TrackColour, painter);
    paintRectangle(progress, m_ProgressColour, painter);
}

void USlider::paintHandle(QPainter* painter)
{
    const QColor colour1 = m_nActiveHandle == 0 ? m_ActiveHandleColour : m_InactiveHandleColour;
    const QColor colour2 = m_nActiveHandle == 1 ? m_ActiveHandleColour : m_InactiveHandleColour;
    const bool range = m_eSliderStyle == SLIDER_HORIZONTAL_RANGE || m_eSliderStyle == SLIDER_VERTICAL_RANGE;
    const bool horizontal = isHorizontal();
    const int r = static_cast<int>(margin());
    // Cleared on each paint, so that a shape left from another style or position cannot take a
    // press.
    m_Handle1Polygon = QPolygon();
    m_Handle2Polygon = QPolygon();
    m_Handle1Rect = QRect();
    m_Handle2Rect = QRect();

    // A box 8 wide whose lower edge ends in a point at y = 32, centred on x.
    auto arrowAt = [](int x) { return QPolygon({QPoint(x - 4, 16), QPoint(x + 4, 16), QPoint(x + 4, 28), QPoint(x, 32), QPoint(x - 4, 28)}); };
    switch (m_eHandleStyle)
    {
    case HANDLE_ARROW:
    case HANDLE_BAR:
        if (horizontal && m_eHandleStyle == HANDLE_ARROW)
        {
            m_Handle1Polygon = arrowAt(m_nPos1);
            paintPolygon(m_Handle1Polygon, colour1, painter);
            if (range)
            {
                m_Handle2Polygon = arrowAt(m_nPos2);
                paintPolygon(m_Handle2Polygon, colour2, painter);
            }
        }
        else
        {
            // Vertical arrows are drawn as bars too, as the arrow shape exists for the horizontal
            // styles only.
            auto bar = [horizontal](int at) { return horizontal ? QRect(at - 4, 16, 8, 16) : QRect(10, at - 4, 16, 8); };
            m_Handle1Rect = bar(m_nPos1);
            paintRectangle(m_Handle1Rect, colour1, painter);
            if (range)
            {
                m_Handle2Rect = bar(m_nPos2);
                paintRectangle(m_Handle2Rect, colour2, painter);
            }
        }
        break;
    case HANDLE_ROUND:
        if (horizontal)
        {
            // Only this handle shows the image, and it grows with the margin; the upper handle is
            // a plain 12 pixel circle. The rectangle is stored even without an image, so the
            // handle can still be pressed.
            m_Handle1Rect = QRect(m_nPos1 - r, 0, 2 * r, 2 * r);
            if (m_pHandleImage)
                painter->drawImage(m_Handle1Rect, *m_pHandleImage);
            if (range)
            {
                m_Handle2Rect = QRect(m_nPos2 - 6, 18, 12, 12);
                paintEllipse(m_Handle2Rect, colour2, painter);
            }
        }
        else
        {
            m_Handle1Rect = QRect(12, m_nPos1 - 6, 12, 12);
            paintEllipse(m_Handle1Rect, colour1, painter);
            if (range)
            {
                m_Handle2Rect = QRect(12, m_nPos2 - 6, 12, 12);
                paintEllipse(m_Handle2Rect, colour2, painter);
            }
        }
        break;
    case HANDLE_SLIDE:
        if (horizontal)
        {
            // Travels over the width less the handle's own 16 pixels, so that it ends flush with
            // the right edge: at width 216, value 50 puts it at x = 100 and value 100 at x = 200.
            m_Handle1Rect = QRect(static_cast<int>((width() - 16) * m_fCurMin / 100), 12, 16, 16);
            if (QImage* slide = m_Images.value(kSlideHandle))
                painter->drawImage(m_Handle1Rect, *slide);
        }
        break;
    }
}

void USlider::paintText(QPainter* painter)
{
    if (!m_bPressed)
        return;
    painter->setFont(QFont(QStringLiteral("Arial"), 8));
    const QString low = QString::number(m_fCurMin, 'f', 3);
    const QString high = QString::number(m_fCurMax, 'f', 3);
    if (isHorizontal())
    {
        painter->drawText(QPoint(m_nPos1, 12), low);
        if (m_eSliderStyle == SLIDER_HORIZONTAL_RANGE)
            painter->drawText(QPoint(m_nPos2, 12), high);
    }
    else
    {
        painter->drawText(QPoint(28, m_nPos1), low);
        if (m_eSliderStyle == SLIDER_VERTICAL_RANGE)
            painter->drawText(QPoint(28, m_nPos2), high);
    }
}

void USlider::paintEllipse(QRect rect, QColor colour, QPainter* painter)
{
    USliderSupport::FillEllipse(rect, colour, painter);
}

void USlider::paintPolygon(QPolygon polygon, QColor colour, QPainter* painter)
{
    USliderSupport::FillPolygon(polygon, colour, painter);
}

void USlider::paintRectangle(QRect rect, QColor colour, QPainter* painter)
{
    painter->fillRect(rect, colour);
}

void USlider::paintRoundRectangle(QRect rect, QColor colour, QPainter* painter)
{
    USliderSupport::FillRoundRectangle(rect, colour, painter);
}

void USlider::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    if (m_eSliderStyle == SLIDER_HORIZONTAL || m_eSliderStyle == SLIDER_VERTICAL)
    {
        // A single handle is active as soon as the pointer enters, so a press anywhere on the
        // track can move it.
        m_nActiveHandle = 0;
        m_pHandleImage = m_Images.value(kHandleFloat);
    }
    else
    {
        // Resumes the handle pressed last. Until one has been pressed this is 2, and a press on
        // the bare track moves nothing.
        m_nActiveHandle = m_nLastHandle;
    }
    m_ActiveHandleColour = kEnteredHandleColour;
    m_bPressed = false;
    update();
}

void USlider::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    // With no active handle the arrow keys change nothing and both handles take the inactive
    // colour, even if the slider still has the focus.
    m_nActiveHandle = 2;
    m_pHandleImage = m_Images.value(kHandleNormal);
    update();
}

void USlider::keyPressEvent(QKeyEvent* event)
{
    QFrame::keyPressEvent(event);
    const int key = event->key();
    const bool horizontal = isHorizontal();
    const bool decrease = horizontal ? key == Qt::Key_Left : key == Qt::Key_Down;
    const bool increase = horizontal ? key == Qt::Key_Right : key == Qt::Key_Up;
    // Each value stops at its range bound on one side and at the other value on the other side, so
    // the pair cannot cross. With values 20 and 20.3 and a step of 0.5, raising the lower one
    // stops at 20.3. The pixel gap plays no part here.
    if (decrease && m_nActiveHandle == 0)
        m_fCurMin = std::max(m_fCurMin - m_fSingleStep, m_fMinRange);
    else if (decrease && m_nActiveHandle == 1)
        m_fCurMax = std::max(m_fCurMax - m_fSingleStep, m_fCurMin);
    else if (increase && m_nActiveHandle == 0)
        m_fCurMin = std::min(m_fCurMin + m_fSingleStep, m_fCurMax);
    else if (increase && m_nActiveHandle == 1)
        m_fCurMax = std::min(m_fCurMax + m_fSingleStep, m_fMaxRange);
    // Emitted for every key press, including keys that change no value.
    emit valueChanged(m_fCurMin, m_fCurMax);
    m_bPressed = true;
    update();
}

void USlider::keyReleaseEvent(QKeyEvent* event)
{
    QFrame::keyReleaseEvent(event);
    m_bPressed = false;
    update();
}

void USlider::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->pos();
    const bool single = m_eSliderStyle == SLIDER_HORIZONTAL || m_eSliderStyle == SLIDER_VERTICAL;
    const bool known = m_eSliderStyle >= SLIDER_HORIZONTAL && m_eSliderStyle <= SLIDER_VERTICAL_RANGE;
    // A press on a handle only selects it; the value stays put until the pointer moves. A press
    // elsewhere moves the active handle to the pointer at once.
    if (single && hitsHandle(0, p))
    {
        m_bPressed = true;
        update();
    }
    else if (known && hitsHandle(0, p))
    {
        // Handle 0 is tested first, so it takes the press where the two overlap.
        m_nActiveHandle = m_nLastHandle = 0;
        m_bPressed = true;
        update();
    }
    else if (known && hitsHandle(1, p))
    {
        m_nActiveHandle = m_nLastHandle = 1;
        m_bPressed = true;
        update();
    }
    else
    {
        calculationPos(p);
    }
}

void USlider::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports held buttons through buttons(); button() is always empty for it.
    if (event->buttons() & Qt::LeftButton)
        calculationPos(event->pos());
}

void USlider::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    m_bPressed = false;
    update();
}

void USlider::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const int W = width();
    const int H = height();
    const float r = margin();
    const bool small = m_eHandleStyle == HANDLE_ARROW || m_eHandleStyle == HANDLE_BAR;
    const double f1 = Fraction(m_fCurMin, m_fMaxRange);
    const double f2 = Fraction(m_fCurMax, m_fMaxRange);
    if (isHorizontal())
    {
        const double length = small ? W - 8 : W - 2 * r;
        const double start = small ? 4 : r;
        // Derived anew from the values on each paint, so a setter need not know the geometry. The
        // next calculationPos relies on these positions to keep the handles apart.
        m_nPos1 = static_cast<int>(length * f1 + start);
        m_nPos2 = static_cast<int>(length * f2 + start);
    }
    else
    {
        const int inset = small ? 4 : 6;
        // The inverse of the vertical case in calculationPos: at height 212 with inset 6, a
        // quarter of the maximum gives 212 - 50 - 6 = 156.
        m_nPos1 = static_cast<int>(H - (H - 2 * inset) * f1 - inset);
        m_nPos2 = static_cast<int>(H - (H - 2 * inset) * f2 - inset);
    }
    QPainter painter(this);
    // The positions must be set by now, and the track goes first so that the handles lie on top of
    // it.
    paintSlider(&painter);
    paintHandle(&painter);
}

void USlider::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
}
