/*
 * Draws a scaled pixmap by picking one pixmap pixel for each device pixel, and hands the cases it
 * does not sample to Qt's own painting. For the sampled case, paint runs SourcesAlong once per
 * axis, which turns a range of device pixels into a list of pixmap columns or rows through
 * SourcePixel. The two lists then drive a copy into m_Sampled, which is drawn one to one in device
 * coordinates. The lists and that image are members, so their storage is reused from paint to
 * paint.
 */
#include "UCentreSampledPixmapItem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

UCentreSampledPixmapItem::UCentreSampledPixmapItem(BelowSize below, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent), m_Below(below)
{
    // The part a paint must draw, in the item's coordinates.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
}

int UCentreSampledPixmapItem::SourcePixel(int device, double scale, double offset)
{
    // With scale 2 and offset 0, device pixel 3 has its centre at 3.5 and gives floor(1.75) = 1;
    // with scale 0.5 it gives 7.
    const double at = std::floor((device + 0.5 - offset) / scale);
    // Far outside any pixmap either way; kept within int.
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    // The clamp comes before the cast because converting a double outside int's range is
    // undefined.
    return static_cast<int>(std::clamp(at, -kLimit, kLimit));
}

// With a positive scale the source never decreases as the device pixel grows, so negative sources
// come first and the first one past the end finishes the loop. With scale 2, offset 0, origin 0,
// count 3 and device pixels -1 to 6, the list is 0,0,1,1,2,2 and the answer is 0. An empty list
// makes the answer meaningless, so callers must check the list first.
int UCentreSampledPixmapItem::SourcesAlong(int first, int last, double scale, double offset, int origin, int count,
                                           std::vector<int>& sources)
{
    sources.clear();
    int kept = first;
    for (int device = first; device <= last; ++device)
    {
        const int source = SourcePixel(device, scale, offset) - origin;
        if (source < 0)
        {
            kept = device + 1;
            continue;
        }
        if (source >= count)
            break;
        sources.push_back(source);
    }
    return kept;
}

void UCentreSampledPixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    // Item coordinates to the device's pixels (the view's viewport).
    const QTransform toDevice = painter->worldTransform();
    const QPointF at = offset();
    const double sx = toDevice.m11(), sy = toDevice.m22();
    // The item's offset must be whole because it is passed on as an integer origin; mirrored
    // scales also go to Qt.
    const bool scaledOnly = toDevice.type() <= QTransform::TxScale && sx > 0 && sy > 0 &&
                            at.x() == std::floor(at.x()) && at.y() == std::floor(at.y());
    const bool wholePixels = sx == 1 && sy == 1 && toDevice.dx() == std::floor(toDevice.dx()) &&
                             toDevice.dy() == std::floor(toDevice.dy());
    const bool smooth = m_Below == BelowSize::Smooth && (sx < 1 || sy < 1);
    if (!scaledOnly || wholePixels || smooth)
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }

    // The device pixels the pixmap may cover, cut to the part exposed.
    const QRectF picture(at, QSizeF(shown.size()));
    const QRectF exposed = option != nullptr ? picture & option->exposedRect : picture;
    if (exposed.isEmpty())
        return;
    const QRect area = toDevice.mapRect(exposed).toAlignedRect().adjusted(-1, -1, 1, 1);
    const int left = SourcesAlong(area.left(), area.right(), sx, toDevice.dx(), static_cast<int>(at.x()),
                                  shown.width(), m_Columns);
    const int top = SourcesAlong(area.top(), area.bottom(), sy, toDevice.dy(), static_cast<int>(at.y()),
                                 shown.height(), m_Rows);
    if (m_Columns.empty() || m_Rows.empty())
        return;

    QImage source = shown.toImage();
    // These three formats hold a pixel in 32 bits, which the uint32_t copying below depends on.
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32 &&
        source.format() != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    const QSize size(static_cast<int>(m_Columns.size()), static_cast<int>(m_Rows.size()));
    // A reused image needs no clearing, since the loop writes every pixel of it.
    if (m_Sampled.size() != size || m_Sampled.format() != source.format())
        m_Sampled = QImage(size, source.format());
    if (m_Sampled.isNull())
        return;
    const std::size_t rowBytes = m_Columns.size() * sizeof(std::uint32_t);
    for (int row = 0; row < size.height(); ++row)
    {
        auto* out = reinterpret_cast<std::uint32_t*>(m_Sampled.scanLine(row));
        // A row shown on several device rows is gathered once.
        if (row > 0 && m_Rows[row] == m_Rows[row - 1])
        {
            std::memcpy(out, m_Sampled.constScanLine(row - 1), rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(m_Rows[row]));
        for (int column = 0; column < size.width(); ++column)
            out[column] = in[m_Columns[column]];
    }
    painter->save();
    // Without the reset, the already scaled pixels would be scaled and moved a second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPoint(left, top), m_Sampled);
    painter->restore();
}
