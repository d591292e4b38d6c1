/*
 * Shows two images in one scene with region outlines and depth marks laid over them. The analysis
 * manager supplies the overlay geometry in scene coordinates for the side-by-side arrangement, and
 * SetImageLayout moves images and overlays from there to the chosen arrangement. Overlays are
 * grouped by image in m_mapOverlayItems so that each group can be moved or hidden with its image.
 * Each layout change deletes and redraws the overlays before moving them, since the moves are
 * relative.
 */
#include "USRVaveImageView.h"

#include "UAnnulusSector.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "ULine.h"
#include "USRCAnalysisManager.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <utility>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// An outline painted over its own image only: where the geometry puts part
// of it beside the image, that part is painted neither over the view's
// margin nor over the other image. The clip follows the image wherever the
// arrangement places it.
template <class Item>
class UOnImageItem : public Item
{
public:
    // The image is only pointed to and must stay alive as long as this item is painted; with a
    // null image the item is painted without the extra clip.
    template <class... Args>
    explicit UOnImageItem(const QGraphicsPixmapItem* image, Args&&... args)
        : Item(std::forward<Args>(args)...), m_pImage(image)
    {
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        painter->save();
        // The painter works in item coordinates here, so the image's scene rectangle is mapped
        // into them. Without the surrounding save and restore the clip would carry over to later
        // painting.
        if (m_pImage != nullptr)
            painter->setClipRect(this->mapRectFromScene(m_pImage->sceneBoundingRect()), Qt::IntersectClip);
        Item::paint(painter, option, widget);
        painter->restore();
    }

private:
    const QGraphicsPixmapItem* m_pImage;
};

} // namespace

QString USRVaveImageView::TickText(double value)
{
    // Whole numbers lose their decimals: 20.0 gives "20", 2.5 gives "2.5" and 2.04 gives "2.0".
    if (std::fmod(value, 1.0) == 0.0)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'f', 1);
}

// Traces the outer arc from start to end angle and the inner arc back, so that connectPath adds
// one straight edge and closeSubpath the other. The sector's angles are in radians, while arcTo
// takes degrees, counterclockwise positive.
QPainterPath USRVaveImageView::SectorOutlinePath(const UAnnulusSector& sector)
{
    const float cx = sector.GetTopPoint().GetX(), cy = sector.GetTopPoint().GetY();
    const float r1 = sector.GetInnerRadius(), r2 = sector.GetOuterRadius();
    const float d1 = sector.GetStartAngle() * kDegreesPerRadian;
    const float d2 = sector.GetEndAngle() * kDegreesPerRadian;
    const auto radians = [](float degrees) { return double(degrees) / double(kDegreesPerRadian); };
    // Scene y grows downwards, hence the minus before the sine. Centre (100, 50), radius 100 and a
    // start of 225 degrees give (29, 120) after truncation; arcTo bridges the fraction left to the
    // true arc start with a short line.
    QPainterPath outer(QPointF(int(cx + std::cos(radians(d1)) * r2), int(cy - std::sin(radians(d1)) * r2)));
    outer.arcTo(QRectF(cx - r2, cy - r2, 2 * r2, 2 * r2), d1, d2 - d1);
    QPainterPath inner(QPointF(int(cx + std::cos(radians(d2)) * r1), int(cy - std::sin(radians(d2)) * r1)));
    inner.arcTo(QRectF(cx - r1, cy - r1, 2 * r1, 2 * r1), d2, d1 - d2);
    outer.connectPath(inner);
    outer.closeSubpath();
    return outer;
}

USRVaveImageView::USRVaveImageView(QWidget* parent) : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    m_nMarkLineWidth = ULayoutInfoFile::GetInstance()->GetKeyValue("MARK_LINE_WIDTH", 0);
    setScene(new QGraphicsScene(this));
    m_pBModeItem = new QGraphicsPixmapItem;
    m_pVaveItem = new QGraphicsPixmapItem;
    // The scene takes ownership of both items. They go in before any overlay, and items of equal z
    // value stack in insertion order, so overlays appear on top of the images.
    scene()->addItem(m_pBModeItem);
    scene()->addItem(m_pVaveItem);
    // The position here is the layer number used for the shapes and depth marks: 0 is the B-mode
    // image, 1 the contrast image.
    m_vecLayers = {m_pBModeItem, m_pVaveItem};
}

void USRVaveImageView::ShowFrame(const QPixmap& bMode, const QPixmap& contrast)
{
    m_pBModeItem->setPixmap(bMode);
    m_pVaveItem->setPixmap(contrast);
    // The layout needs the pixmap sizes, so it is applied with the first frame, using the number
    // kept by any earlier SetImageLayout call. Later frames only swap the pixmaps and keep
    // positions, overlays and scene rectangle.
    if (!m_bLaidOut) {
        SetImageLayout(m_nImageLayout);
        m_bLaidOut = true;
    }
}

void USRVaveImageView::SetImageLayout(int nLayout)
{
    // Undoes the hiding done by layout 5; the overlays need no such step because they are created
    // anew.
    m_pBModeItem->show();
    // The outlines must come first: this call deletes every overlay, depth marks included.
    DrawRegionOutlines();
    DrawDepthMarks();
    m_nImageLayout = nLayout;
    const qreal wB = m_pBModeItem->pixmap().width(), hB = m_pBModeItem->pixmap().height();
    const qreal wC = m_pVaveItem->pixmap().width(), hC = m_pVaveItem->pixmap().height();
    switch (nLayout) {
    case 1:
        m_pBModeItem->setPos(0, 0);
        m_pVaveItem->setPos(wB, 0);
        scene()->setSceneRect(0, 0, wB + wC, hB);
        break;
    case 2:
        m_pBModeItem->setPos(0, 0);
        m_pVaveItem->setPos(0, hB);
        // For a B-mode image of 400 by 300, a contrast tick at (450, 20) moves to (50, 320), the
        // same spot on the image now placed below.
        MoveOverlays(m_pVaveItem, -wB, hB);
        scene()->setSceneRect(0, 0, wB, hB + hC);
        break;
    case 3:
        m_pBModeItem->setPos(wC, 0);
        m_pVaveItem->setPos(0, 0);
        MoveOverlays(m_pVaveItem, -wB, 0);
        MoveOverlays(m_pBModeItem, wB, 0);
        scene()->setSceneRect(0, 0, wB + wC, hC);
        break;
    case 4:
        m_pBModeItem->setPos(0, hC);
        m_pVaveItem->setPos(0, 0);
        MoveOverlays(m_pVaveItem, -wB, 0);
        MoveOverlays(m_pBModeItem, 0, hC);
        scene()->setSceneRect(0, 0, wC, hB + hC);
        break;
    case 5:
        m_pBModeItem->setPos(0, 0);
        m_pBModeItem->hide();
        m_pVaveItem->setPos(wB, 0);
        for (QGraphicsItem* item : m_mapOverlayItems[m_pBModeItem])
            item->hide();
        // Positions stay as in layout 1, so the contrast overlays need no move; the scene
        // rectangle starts at wB and shows the contrast image alone.
        scene()->setSceneRect(wB, 0, wC, hC);
        break;
    default:
        break;
    }
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

// Shifts from the current position, so a second call without a redraw in between would add up.
void USRVaveImageView::MoveOverlays(QGraphicsPixmapItem* layer, qreal dx, qreal dy)
{
    for (QGraphicsItem* item : m_mapOverlayItems[layer])
        item->moveBy(dx, dy);
}

void USRVaveImageView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

// Takes ownership of the item in every case: a valid layer hands it to the scene, any other
// deletes it. Callers must finish setting it up first and not touch it afterwards.
void USRVaveImageView::AddOverlay(QGraphicsItem* item, int nLayer)
{
    if (nLayer < 0 || nLayer >= int(m_vecLayers.size())) {
        delete item;
        return;
    }
    scene()->addItem(item);
    m_mapOverlayItems[m_vecLayers[std::size_t(nLayer)]].push_back(item);
}

void USRVaveImageView::DrawRegionOutlines()
{
    for (auto& [layer, items] : m_mapOverlayItems)
        for (QGraphicsItem* item : items) {
            // removeItem gives ownership back to the caller, so the delete is needed; the map is
            // cleared afterwards because its pointers are then dangling.
            scene()->removeItem(item);
            delete item;
        }
    m_mapOverlayItems.clear();

    std::vector<std::vector<UShape*>> shapes;
    std::vector<int> values;
    // -1 matches no handled kind, so a value left unset ends in the assertion.
    int kind = -1;
    USRCAnalysisManager::GetInstance()->GetRegionShapes(shapes, values, kind);
    // Bounds the loops by both lists, so extra shape layers are ignored and missing ones draw
    // nothing.
    const std::size_t layers = std::min(shapes.size(), m_vecLayers.size());
    switch (kind) {
    case 0:
        // Kind 0 draws at most one sector per layer, the first shape; an empty layer or another
        // shape type is passed over.
        for (std::size_t l = 0; l < layers; ++l)
            if (!shapes[l].empty())
                if (const auto* sector = dynamic_cast<const UAnnulusSector*>(shapes[l].front()))
                    DrawSectorOutline(*sector, int(l));
        break;
    case 1:
    case 2: {
        // One entry per layer, even when empty, because DrawLineOutlines takes the index as the
        // layer number.
        std::vector<std::vector<const ULine*>> lines(layers);
        for (std::size_t l = 0; l < layers; ++l)
            for (const UShape* shape : shapes[l])
                if (const auto* line = dynamic_cast<const ULine*>(shape))
                    lines[l].push_back(line);
        DrawLineOutlines(lines);
        break;
    }
    case 3:
    case 4:
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
}

const QGraphicsPixmapItem* USRVaveImageView::LayerImage(int nLayer) const
{
    return nLayer >= 0 && nLayer < int(m_vecLayers.size()) ? m_vecLayers[std::size_t(nLayer)] : nullptr;
}

void USRVaveImageView::DrawSectorOutline(const UAnnulusSector& sector, int nLayer)
{
    auto* item = new UOnImageItem<QGraphicsPathItem>(LayerImage(nLayer), SectorOutlinePath(sector));
    item->setPen(QPen(Qt::white, m_nMarkLineWidth));
    AddOverlay(item, nLayer);
}

void USRVaveImageView::DrawLineOutlines(const std::vector<std::vector<const ULine*>>& lines)
{
    const QPen pen(Qt::white, m_nMarkLineWidth);
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (const ULine* line : lines[l]) {
            // The end points are scene coordinates and the item's own position stays at the
            // origin, so MoveOverlays can shift it by a plain offset.
            auto* item = new UOnImageItem<QGraphicsLineItem>(LayerImage(int(l)), line->GetStart().GetX(),
                                                             line->GetStart().GetY(), line->GetEnd().GetX(),
                                                             line->GetEnd().GetY());
            item->setPen(pen);
            AddOverlay(item, int(l));
        }
}

void USRVaveImageView::DrawDepthMarks()
{
    const std::vector<std::vector<UDepthScaleTick>> marks = USRCAnalysisManager::GetInstance()->GetDepthMarks();
    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
    QFont font(family != nullptr ? QString::fromUtf8(family) : QString());
    font.setPointSize(14);
    const std::size_t layers = std::min(marks.size(), m_vecLayers.size());
    for (std::size_t l = 0; l < layers; ++l)
        for (const UDepthScaleTick& tick : marks[l]) {
            // A plain line item without the image clip, since marks and labels may lie beside the
            // image.
            auto* line = new QGraphicsLineItem(tick.x, tick.y, tick.x + tick.length, tick.y);
            line->setPen(QPen(QBrush(Qt::white), tick.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            AddOverlay(line, int(l));
            if (!tick.label)
                continue;
            auto* text = new QGraphicsTextItem(TickText(tick.value));
            text->setFont(font);
            text->setDefaultTextColor(Qt::white);
            const QRectF box = text->boundingRect();
            // Labels stand left of the ticks on layer 0 and right of them on layer 1, centred on
            // the tick's height. For a tick at (100, 50) of length 8 and a 30 by 20 label, the
            // corner is (70, 40) or (108, 40).
            if (l == 0)
                text->setPos(tick.x - box.width(), tick.y - box.height() / 2);
            else
                text->setPos(tick.x + tick.length, tick.y - box.height() / 2);
            AddOverlay(text, int(l));
        }
}
