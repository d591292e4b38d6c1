#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <vector>

class QStyleOptionGraphicsItem;
class QWidget;

// A part of a kept outline picture: filled when its pixels are all the same
// opaque colour, copied when they are all opaque, else blended.
struct KeptPart
{
    enum class Draw
    {
        Blend,
        Copy,
        Fill
    };
    QRect rect;
    Draw draw = Draw::Blend;
    QRgb colour = 0;
};

// A box or ellipse outline (Item: QGraphicsRectItem or QGraphicsEllipseItem)
// that keeps the picture of its outline per view scale: the region views
// are painted again over every frame of the loop, and stroking the wide or
// dashed outlines anew each time (an ellipse's above all) cost more than
// painting the frame. The picture is the item's own painting, stroked into
// a transparent image with the view's transform and render hints. A tall
// box drawn in whole pixels is then filled or copied as its four sides (the
// joins at its corners blended), its empty middle left out; any other
// picture is blended whole, as the drawing of parts pays per row of each
// part (more than for the empty pixels skipped). Empty pixels change nothing
// and opaque ones replace what lies below, so what the view shows is pixel
// for pixel the item painted directly. The picture is stroked again when the
// outline, its pen or brush, or the view's transform (beyond a shift by
// whole pixels) changes; a selected item, a painter with an opacity, another
// blending mode or a rotating transform paints directly.
template <class Item>
class UKeptOutlineItem : public Item
{
public:
    using Item::Item;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Switches the kept picture off (true: paints as the plain item, for
    // comparing what the view shows).
    void SetPaintDirect(bool direct) { m_bDirect = direct; }
    // How often the picture was stroked anew.
    int StrokeCount() const { return m_nStrokes; }

private:
    struct Picture
    {
        // The view's transform shifted to the picture's corner.
        QTransform local;
        QPen pen;
        QBrush brush;
        QRectF rect;
        int startAngle = 0;
        int spanAngle = 0;
        QPainter::RenderHints hints;
        // The stroked picture, for the parts blended.
        QImage image;
        // The same without alpha, for the parts copied.
        QImage opaque;
        // The parts of the picture that hold a pixel.
        std::vector<KeptPart> parts;
    };

    bool Matches(const Picture& picture, const QTransform& local, QPainter::RenderHints hints) const;
    Picture& Stroke(const QTransform& local, const QSize& size, QPainter::RenderHints hints,
                    const QStyleOptionGraphicsItem* option, QWidget* widget);

    // One per view scale seen lately: the region views of a panel may show
    // the scene at two scales.
    std::vector<Picture> m_Pictures;
    bool m_bDirect = false;
    int m_nStrokes = 0;
};
