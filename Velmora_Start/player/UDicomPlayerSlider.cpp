/*
 * Paints in three layers, where the order matters: the full track, the played part up to the
 * handle, then the gaps, which stay visible on both.
 */
#include "UDicomPlayerSlider.h"

#include "UDicomPlayerController.h"

#include <QPainter>

UDicomPlayerSlider::UDicomPlayerSlider(UDicomPlayerController* controller, QWidget* parent, float handleSize,
                                       float length, float trackHeight, QString trackColour, QString secondColour)
    : USlider2(parent, handleSize, length, trackHeight, trackColour, secondColour), m_pController(controller)
{
}

void UDicomPlayerSlider::paintSlider(QPainter* painter)
{
    // The handle radius and track thickness as the last paint set them.
    const float r = m_fA;
    const float t = m_fC;
    const float trackWidth = width() - 2 * r;
    const int y = static_cast<int>(height() / 2 - t * 0.5F);
    paintRectangle(QRect(static_cast<int>(r), y, static_cast<int>(trackWidth), static_cast<int>(t)), m_TrackColour,
                   painter);
    paintRectangle(QRect(static_cast<int>(r), y, static_cast<int>(m_nHandleX - r), static_cast<int>(t)),
                   m_ProgressColour, painter);
    const int n = m_pController->frameCount();
    // Without frames there is no scale to divide by, so the bare track remains.
    if (n <= 0)
        return;
    for (const UDicomPlayerController::Segment& segment : m_pController->Segments())
    {
        if (!segment.bGap)
            continue;
        // Frame numbers are scaled to pixels, then shifted by the handle radius. With 100 frames
        // on a 600 pixel track, a gap of frames 40 to 49 runs from 39 * 6 = 234 to 50 * 6 = 300,
        // so it is 66 pixels wide.
        const double x0 = static_cast<double>(segment.nFirst - 1) * trackWidth / n;
        const double x1 = static_cast<double>(segment.nLast + 1) * trackWidth / n;
        painter->fillRect(
            QRect(static_cast<int>(x0 + r), y, static_cast<int>(x1 - x0), static_cast<int>(t)), QColor("red"));
    }
}
