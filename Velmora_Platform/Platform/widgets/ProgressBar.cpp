/*
 * Paints a percentage as a coloured part over a full-width slot. setValue stores the number and
 * emits signalUpdate, whose slot requests a repaint; paintEvent then draws the slot first and the
 * done part above it. The timer advances an offset in pixels and requests repaints as well. The
 * paint helpers scale the value by width() / 100, so they follow a resize without stored geometry.
 */
#include "ProgressBar.h"

#include "UWidgetStyleTool.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <cstdlib>

const double ProgressBar::MIN_VALUE = 0.0;
const double ProgressBar::MAX_VALUE = 100.0;

namespace
{
const int kAnimationIntervalMs = 25;
const double kAnimationStep = 3.0;
} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QFrame(parent), m_pTimer(new QTimer)
{
    connect(this, SIGNAL(signalUpdate()), this, SLOT(slotUpdate()));
    connect(m_pTimer, SIGNAL(timeout()), this, SLOT(updateAnimation()));
    m_pTimer->start(kAnimationIntervalMs);
    setStyleSheet(QStringLiteral("\tbackground-color:transparent; border:none;"));
}

ProgressBar::~ProgressBar()
{
    // The timer was made without a parent, so it is freed here.
    delete m_pTimer;
}

void ProgressBar::setValue(int value)
{
    m_nValue = value;
    // The slot runs within this call, but update() only schedules painting: several values set in
    // a row may end in one repaint that shows the last.
    emit signalUpdate();
}

void ProgressBar::updateAnimation()
{
    m_dOffset += kAnimationStep;
    update();
}

void ProgressBar::slotUpdate()
{
    update();
}

void ProgressBar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    PaintWholeSlot(painter);
    PaintFinishedSlot(painter);
    // Stored last, so that during a paint it still holds the width of the paint before.
    m_nLastWidth = width();
}

void ProgressBar::PaintWholeSlot(QPainter& painter)
{
    const QColor slot(QStringLiteral("#232323"));
    // Filled without an outline: a pen would widen every part by a pixel
    // column and paint one even for a value of 0.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(slot, Qt::SolidPattern));
    painter.drawRect(QRectF(0, 0, width(), height()));
}

void ProgressBar::PaintFinishedSlot(QPainter& painter)
{
    const QColor done(QStringLiteral("#006561"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(done, Qt::SolidPattern));
    // A value of 30 in a bar 200 pixels wide fills 60 pixels. The double keeps fractions that
    // integer division would drop.
    painter.drawRect(QRectF(0, 0, m_nValue * static_cast<double>(width()) / 100.0, height()));
}

void ProgressBar::PaintAnimation(QPainter& painter)
{
    const double fill = m_nValue * static_cast<double>(width()) / 100.0;
    const double lit = std::min(m_dOffset, fill);
    QLinearGradient gradient(0, 0, lit, 0);
    gradient.setColorAt(0, QColor(QStringLiteral("#ff347C7C")));
    gradient.setColorAt(1, QColor(QStringLiteral("#ff00FFFF")));
    painter.setBrush(gradient);
    // The reset follows the computation of lit, so the full length is drawn once before starting
    // over. With a fill of 100 and steps of 3, the offset reaches 102, lit is 100, and the next
    // round begins at 0.
    if (fill < m_dOffset)
        m_dOffset = 0.0;
    painter.drawRect(QRectF(0, 0, lit, height()).adjusted(0, 0, 0, -1));
}

void ProgressBar::PaintText(QPainter& painter)
{
    const QString family = UWidgetStyleTool::StandardFontFamily();
    if (width() != m_nLastWidth)
    {
        int previous = -1;
        for (int size = 1; size < 100; ++size)
        {
            QFont font(family);
            font.setPointSize(size);
            const int distance = std::abs(QFontMetrics(font).height() - height());
            // The distance to the bar's height shrinks as the font grows, so the first increase
            // means the size before was the best. For a bar of 20 and font heights 17, 19, 22 the
            // distances are 3, 1, 2, and the middle size is taken.
            if (previous >= 0 && distance > previous)
            {
                m_nTextSize = size - 1;
                break;
            }
            previous = distance;
        }
    }
    if (m_nValue < 0.1)
        return;
    QFont font(family);
    font.setPointSize(m_nTextSize);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#FFFFFF")));
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("%1%").arg(m_nValue);
    // Centres the text in the done part, not in the bar: 120 pixels done and a text of 30 give x =
    // 45. A text wider than the done part gives a negative x.
    const int x = static_cast<int>((m_nValue * static_cast<double>(width()) / 100.0 -
                                    metrics.horizontalAdvance(text)) * 0.5);
    // drawText takes the baseline: a bar of 20 and a font height of 18 give (20 + 12) / 2 = 16.
    const int y = (height() + metrics.height() * 2 / 3) / 2;
    painter.drawText(QPoint(x, y), text);
}
