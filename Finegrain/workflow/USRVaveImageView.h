#pragma once

#include <QGraphicsView>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

#include <map>
#include <vector>

class QGraphicsItem;
class QGraphicsPixmapItem;
class ULine;
class UAnnulusSector;

// The ordinary image display: the current frame's tissue and contrast
// images in one of five arrangements, with the super-resolution sample
// frame's outline and the depth-scale ticks that the analysis manager holds
// drawn over them, the whole scene fitted into the view.
//
// The overlays arrive in the coordinates of the side-by-side arrangement
// (the contrast image right of the tissue image) and are drawn anew on
// every arrangement change before they are moved. An outline is painted
// over its own image only; the ticks' labels may stand beside it.
class USRVaveImageView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit USRVaveImageView(QWidget* parent = nullptr);

    // The first frame lays the images out; later ones only replace them.
    void ShowFrame(const QPixmap& bMode, const QPixmap& contrast);
    // 1 side by side, 2 tissue above, 3 contrast left, 4 contrast above,
    // 5 the contrast image alone; other values keep the items where they
    // are.
    void SetImageLayout(int nLayout);

    void DrawRegionOutlines();
    void DrawDepthMarks();
    void DrawSectorOutline(const UAnnulusSector& sector, int nLayer);
    void DrawLineOutlines(const std::vector<std::vector<const ULine*>>& lines);

    // The closed outline of an annulus sector: the outer arc from the first
    // angle, the inner arc back from the second, each starting on whole
    // pixels.
    static QPainterPath SectorOutlinePath(const UAnnulusSector& sector);
    // A depth as the scale writes it: whole numbers without decimals, the
    // others with one.
    static QString TickText(double value);

protected:
    void resizeEvent(QResizeEvent* event) override;

    QGraphicsPixmapItem* m_pBModeItem = nullptr;
    QGraphicsPixmapItem* m_pVaveItem = nullptr;
    std::vector<QGraphicsPixmapItem*> m_vecLayers;
    bool m_bLaidOut = false;
    int m_nImageLayout = 1;
    std::map<QGraphicsPixmapItem*, std::vector<QGraphicsItem*>> m_mapOverlayItems;
    int m_nMarkLineWidth = 0;

private:
    // Adds the item to the scene as an overlay of layer `nLayer`; beyond
    // the two layers it is destroyed.
    void AddOverlay(QGraphicsItem* item, int nLayer);
    // The image of layer `nLayer`; null beyond the two layers.
    const QGraphicsPixmapItem* LayerImage(int nLayer) const;
    void MoveOverlays(QGraphicsPixmapItem* layer, qreal dx, qreal dy);
};
