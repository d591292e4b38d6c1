#pragma once

#include "VelmoraPlatformExport.h"

#include <QGraphicsPixmapItem>
#include <QImage>

#include <vector>

// A pixmap item that shows, in every device pixel, the pixmap pixel under
// that device pixel's centre (SourcePixel) when its view scales it: the
// pixel a point anywhere in that device pixel maps back to. The image views
// draw their image this way, the framework screen laid over them its frame
// and cursor, and the screen maps the pointer with the same rule, so that a
// screen pixel shows the image pixel a click on it lands on and a mark the
// framework draws on that pixel covers the screen pixels that show it.
//
// Qt's own scaled drawing samples by rules of its own (a tie between two
// pixels goes to the left one, the step is a 16-bit fraction that drifts
// across a row, the target rectangle is rounded to whole pixels), which
// differ from any mapping of the pointer at some columns and rows; its
// smooth drawing spreads a pixel over its neighbours. Both are left to Qt
// only where they cannot differ (unscaled at whole pixels) or where the
// item is transformed otherwise than by scale and translation; an item made
// to smooth below its size leaves a view that shows it smaller than its
// size to Qt's smooth drawing, which keeps its thin lines in sight.
class VELMORA_PLATFORM_EXPORT UCentreSampledPixmapItem : public QGraphicsPixmapItem
{
public:
    enum class BelowSize
    {
        Sampled,
        Smooth
    };

    explicit UCentreSampledPixmapItem(BelowSize below = BelowSize::Sampled, QGraphicsItem* parent = nullptr);

    // Along one axis of a mapping source -> device of `scale` (> 0) and
    // `offset` (device = source x scale + offset): the source pixel whose
    // span holds the centre of device pixel `device`.
    static int SourcePixel(int device, double scale, double offset);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // Fills `sources` with the pixmap pixel of every device pixel from
    // `first` to `last` along one axis and trims both ends to the device
    // pixels that show one; answers the first device pixel kept.
    static int SourcesAlong(int first, int last, double scale, double offset, int origin, int count,
                            std::vector<int>& sources);

    BelowSize m_Below;
    // The sampled pixels of the last paint, kept for the next one.
    QImage m_Sampled;
    std::vector<int> m_Columns;
    std::vector<int> m_Rows;
};
