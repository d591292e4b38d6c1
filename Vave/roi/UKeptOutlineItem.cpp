#include "UKeptOutlineItem.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QPaintEngine>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cstdint>

namespace
{
// A blended or a copied part costs as many rows of blending on top.
constexpr int kRowsPerPart = 8;

// Views painting their regions at once: more scales are stroked again.
constexpr size_t kKeptScales = 2;
// A hole smaller than this many pixels is drawn over: the calls cost more.
constexpr int kSmallestHole = 1024;

// Counts of the pixels that hold something, summed over every rectangle
// from the image's corner: any rectangle's count in four look-ups.
class FilledCounts
{
public:
    explicit FilledCounts(const QImage& image)
        : m_nWidth(image.width()), m_nHeight(image.height()),
          m_Sums(static_cast<size_t>(m_nWidth + 1) * static_cast<size_t>(m_nHeight + 1), 0)
    {
        for (int y = 0; y < m_nHeight; ++y)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
            int inRow = 0;
            for (int x = 0; x < m_nWidth; ++x)
            {
                // Premultiplied: a pixel without alpha is 0 in every channel.
                inRow += row[x] != 0 ? 1 : 0;
                At(x + 1, y + 1) = At(x + 1, y) + inRow;
            }
        }
    }

    int Count(const QRect& r) const
    {
        if (r.isEmpty())
            return 0;
        return At(r.right() + 1, r.bottom() + 1) - At(r.left(), r.bottom() + 1) - At(r.right() + 1, r.top()) +
               At(r.left(), r.top());
    }

    // `r` cut down to the pixels in it that hold something; empty when none.
    QRect Trimmed(QRect r) const
    {
        if (Count(r) == 0)
            return QRect();
        while (Count(QRect(r.left(), r.top(), 1, r.height())) == 0)
            r.setLeft(r.left() + 1);
        while (Count(QRect(r.right(), r.top(), 1, r.height())) == 0)
            r.setRight(r.right() - 1);
        while (Count(QRect(r.left(), r.top(), r.width(), 1)) == 0)
            r.setTop(r.top() + 1);
        while (Count(QRect(r.left(), r.bottom(), r.width(), 1)) == 0)
            r.setBottom(r.bottom() - 1);
        return r;
    }

    // A large empty rectangle inside `filled` (the trimmed content): grown
    // from its centre in proportion, then side by side as far as it stays
    // empty. Empty when the centre itself holds a pixel.
    QRect Hole(const QRect& filled) const
    {
        const int cx = filled.left() + filled.width() / 2;
        const int cy = filled.top() + filled.height() / 2;
        const auto around = [&](int step) {
            const int hx = static_cast<int>(static_cast<int64_t>(filled.width()) * step / 2048);
            const int hy = static_cast<int>(static_cast<int64_t>(filled.height()) * step / 2048);
            return QRect(QPoint(cx - hx, cy - hy), QPoint(cx + hx, cy + hy)) & filled;
        };
        if (Count(around(0)) != 0)
            return QRect();
        int low = 0;
        int high = 1024;
        while (low < high)
        {
            const int mid = (low + high + 1) / 2;
            if (Count(around(mid)) == 0)
                low = mid;
            else
                high = mid - 1;
        }
        QRect hole = around(low);
        bool grew = true;
        while (grew)
        {
            grew = false;
            const QRect wider[] = {hole.adjusted(-1, 0, 0, 0), hole.adjusted(0, 0, 1, 0), hole.adjusted(0, -1, 0, 0),
                                   hole.adjusted(0, 0, 0, 1)};
            for (const QRect& next : wider)
            {
                if (filled.contains(next) && Count(next) == 0)
                {
                    hole = next;
                    grew = true;
                }
            }
        }
        return hole;
    }

private:
    int& At(int x, int y) { return m_Sums[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth + 1) + x]; }
    int At(int x, int y) const { return m_Sums[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth + 1) + x]; }

    int m_nWidth;
    int m_nHeight;
    std::vector<int> m_Sums;
};

bool AllOpaque(const QImage& image, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
        {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

// What drawing the parts costs, in rows of blended pixels: blending pays
// per row of a part (its ragged ends most), copying little, each part a
// few rows' worth.
int Cost(const std::vector<KeptPart>& parts)
{
    int cost = 0;
    for (const KeptPart& part : parts)
        cost += kRowsPerPart + (part.draw == KeptPart::Draw::Blend ? part.rect.height() : part.rect.height() / 4);
    return cost;
}

// An opaque part: filled when its pixels are all alike, else copied.
KeptPart OpaquePart(const QImage& image, const QRect& r)
{
    const QRgb first = reinterpret_cast<const uint32_t*>(image.constScanLine(r.top()))[r.left()];
    for (int y = r.top(); y <= r.bottom(); ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
        {
            if (row[x] != first)
                return {r, KeptPart::Draw::Copy, 0};
        }
    }
    return {r, KeptPart::Draw::Fill, first};
}

// `band` (trimmed) as parts: opaque whole, or an opaque middle between ends
// to blend (the joins of a box's corners), or blended whole.
void SplitBand(const QImage& image, const FilledCounts& counts, const QRect& band, std::vector<KeptPart>& parts)
{
    if (AllOpaque(image, band))
    {
        parts.push_back(OpaquePart(image, band));
        return;
    }
    const bool across = band.width() >= band.height();
    // The band's slices from one end, then from the other, while they hold
    // a see-through pixel.
    const auto slice = [&](int i) {
        return across ? QRect(band.left() + i, band.top(), 1, band.height())
                      : QRect(band.left(), band.top() + i, band.width(), 1);
    };
    const int length = across ? band.width() : band.height();
    int first = 0;
    while (first < length && !AllOpaque(image, slice(first)))
        ++first;
    int last = length - 1;
    while (last >= first && !AllOpaque(image, slice(last)))
        --last;
    const auto span = [&](int from, int to) {
        return across ? QRect(QPoint(band.left() + from, band.top()), QPoint(band.left() + to, band.bottom()))
                      : QRect(QPoint(band.left(), band.top() + from), QPoint(band.right(), band.top() + to));
    };
    if (first > last || !AllOpaque(image, span(first, last)))
    {
        parts.push_back({band, KeptPart::Draw::Blend, 0});
        return;
    }
    for (const QRect& end : {span(0, first - 1), span(last + 1, length - 1)})
    {
        const QRect part = counts.Trimmed(end & band);
        if (!part.isEmpty())
            parts.push_back({part, KeptPart::Draw::Blend, 0});
    }
    parts.push_back(OpaquePart(image, span(first, last)));
}

// The parts of `image` to draw: every pixel that holds something lies in
// exactly one of them. An outline leaves its middle out: the band above the
// hole inside it, the band below and the two sides between them; what of
// them is opaque (a box drawn in whole pixels) is copied, the rest blended.
// Taken when cheaper than blending the picture whole, which pays per row of
// a part more than for the empty pixels it skips.
std::vector<KeptPart> FilledParts(const QImage& image)
{
    const FilledCounts counts(image);
    const QRect filled = counts.Trimmed(image.rect());
    if (filled.isEmpty())
        return {};
    const std::vector<KeptPart> whole{{filled, KeptPart::Draw::Blend, 0}};
    const QRect hole = counts.Hole(filled);
    if (hole.width() * hole.height() < kSmallestHole)
        return whole;
    const QRect bands[] = {
        QRect(QPoint(filled.left(), filled.top()), QPoint(filled.right(), hole.top() - 1)),
        QRect(QPoint(filled.left(), hole.bottom() + 1), QPoint(filled.right(), filled.bottom())),
        QRect(QPoint(filled.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())),
        QRect(QPoint(hole.right() + 1, hole.top()), QPoint(filled.right(), hole.bottom())),
    };
    std::vector<KeptPart> parts;
    for (const QRect& band : bands)
    {
        const QRect part = counts.Trimmed(band);
        if (!part.isEmpty())
            SplitBand(image, counts, part, parts);
    }
    return Cost(parts) < Cost(whole) ? parts : whole;
}

int StartAngle(const QGraphicsRectItem&)
{
    return 0;
}
int SpanAngle(const QGraphicsRectItem&)
{
    return 0;
}
int StartAngle(const QGraphicsEllipseItem& item)
{
    return item.startAngle();
}
int SpanAngle(const QGraphicsEllipseItem& item)
{
    return item.spanAngle();
}
} // namespace

template <class Item>
bool UKeptOutlineItem<Item>::Matches(const Picture& picture, const QTransform& local,
                                     QPainter::RenderHints hints) const
{
    return picture.local == local && picture.hints == hints && picture.rect == this->rect() &&
           picture.startAngle == StartAngle(*this) && picture.spanAngle == SpanAngle(*this) &&
           picture.pen == this->pen() && picture.brush == this->brush();
}

template <class Item>
typename UKeptOutlineItem<Item>::Picture& UKeptOutlineItem<Item>::Stroke(const QTransform& local, const QSize& size,
                                                                         QPainter::RenderHints hints,
                                                                         const QStyleOptionGraphicsItem* option,
                                                                         QWidget* widget)
{
    Picture picture;
    picture.local = local;
    picture.pen = this->pen();
    picture.brush = this->brush();
    picture.rect = this->rect();
    picture.startAngle = StartAngle(*this);
    picture.spanAngle = SpanAngle(*this);
    picture.hints = hints;
    picture.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    {
        QPainter stroke(&picture.image);
        stroke.setRenderHints(hints);
        stroke.setTransform(picture.local);
        Item::paint(&stroke, option, widget);
    }
    picture.parts = FilledParts(picture.image);
    const auto drawn = [&picture](KeptPart::Draw draw) {
        return std::any_of(picture.parts.begin(), picture.parts.end(),
                           [draw](const KeptPart& part) { return part.draw == draw; });
    };
    // Copying or filling an opaque pixel is what blending it gives; only
    // the images that parts are drawn from are kept.
    if (drawn(KeptPart::Draw::Copy))
        picture.opaque = picture.image.convertToFormat(QImage::Format_RGB32);
    if (!drawn(KeptPart::Draw::Blend))
        picture.image = QImage();
    ++m_nStrokes;
    if (m_Pictures.size() >= kKeptScales)
        m_Pictures.erase(m_Pictures.begin());
    m_Pictures.push_back(std::move(picture));
    return m_Pictures.back();
}

template <class Item>
void UKeptOutlineItem<Item>::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QTransform toDevice = painter->worldTransform();
    const bool plain = !m_bDirect && option != nullptr && toDevice.type() <= QTransform::TxScale &&
                       painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                       painter->paintEngine() != nullptr && painter->paintEngine()->type() == QPaintEngine::Raster &&
                       !(option->state & QStyle::State_Selected);
    if (!plain)
    {
        Item::paint(painter, option, widget);
        return;
    }
    // The picture's corner lies on a whole device pixel, so that a shift
    // of the view by whole pixels draws the same picture elsewhere.
    const QRect device = toDevice.mapRect(this->boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QPoint origin = device.topLeft();
    const QTransform local = toDevice * QTransform::fromTranslate(-origin.x(), -origin.y());
    const QPainter::RenderHints hints = painter->renderHints();
    Picture* kept = nullptr;
    for (Picture& picture : m_Pictures)
    {
        if (Matches(picture, local, hints))
        {
            kept = &picture;
            break;
        }
    }
    if (kept == nullptr)
        kept = &Stroke(local, device.size(), hints, option, widget);
    painter->save();
    painter->setWorldTransform(QTransform());
    for (const KeptPart& part : kept->parts)
    {
        const QPoint at = origin + part.rect.topLeft();
        switch (part.draw)
        {
        case KeptPart::Draw::Fill:
            // Opaque: its premultiplied pixel is its colour.
            painter->fillRect(QRect(at, part.rect.size()), QColor::fromRgba(part.colour));
            break;
        case KeptPart::Draw::Copy:
            painter->drawImage(at, kept->opaque, part.rect);
            break;
        case KeptPart::Draw::Blend:
            painter->drawImage(at, kept->image, part.rect);
            break;
        }
    }
    painter->restore();
}

template class UKeptOutlineItem<QGraphicsRectItem>;
template class UKeptOutlineItem<QGraphicsEllipseItem>;
