/*
 * Paints the player bar's groove in layers and turns frame ranges into pixel spans on it. Each
 * paint lays down the whole groove, then the part up to the handle, then the red ranges, so a
 * later layer covers an earlier one. Gaps and exclusions are read from the exam each time and go
 * through the same scaling function, so no copy of them is kept here.
 */
#include "UVavePlayerSlider.h"

#include "UVaveExamDataMng.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace
{
const QColor kRangeColour(Qt::red);

QRect Cut(float x, float y, float w, float h)
{
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}
} // namespace

UVavePlayerSlider::UVavePlayerSlider(QWidget* parent, float margin, float grooveLength, float barHeight,
                                     QString grooveColour, QString secondColour)
    : USlider2(parent, margin, grooveLength, barHeight, grooveColour, secondColour)
{
}

QRect UVavePlayerSlider::RangeRect(float margin, float grooveWidth, float y, float barHeight, int begin, int end,
                                   int divisor)
{
    // A loop without frames (or an exclusion divisor of a one-frame loop)
    // has no scale to place a range on.
    if (divisor <= 0)
        return QRect();
    const float n = static_cast<float>(divisor);
    // Frames 10 to 19 with a divisor of 100, on a groove 500 wide with a margin of 10, run from 45
    // to 100: a rectangle at x 55, 55 wide.
    const float from = static_cast<float>(begin - 1) * grooveWidth / n;
    const float to = static_cast<float>(end + 1) * grooveWidth / n;
    return Cut(margin + from, y, to - from, barHeight);
}

void UVavePlayerSlider::paintSlider(QPainter* painter)
{
    const float m = m_fA;
    const float h = m_fC;
    const float w = static_cast<float>(width()) - 2 * m;
    const float y = static_cast<float>(height() / 2) - 0.5F * h;
    paintRectangle(Cut(m, y, w, h), m_TrackColour, painter);
    paintRectangle(Cut(m, y, static_cast<float>(m_nHandleX) - m, h), m_ProgressColour, painter);

    // Both counts are the timeline's (gap frames included): the player's
    // frame count is the exam's.
    const UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    const int frames = exam->GetFrameCount();
    for (const UVaveFrameSegment& segment : exam->GetTimeline())
    {
        if (segment.m_bGap)
            paintRectangle(RangeRect(m, w, y, h, segment.m_nFirstFrame, segment.m_nLastFrame, frames), kRangeColour,
                           painter);
    }
    // Scaled by the last frame's number, not the count: a one-frame loop passes 0 here and gets an
    // empty rectangle.
    for (const UVaveExclusiveFrames& excluded : exam->GetExclusiveFrames())
        paintRectangle(RangeRect(m, w, y, h, excluded.BeginIndex, excluded.EndIndex, frames - 1), kRangeColour,
                       painter);
}
