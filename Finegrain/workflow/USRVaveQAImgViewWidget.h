#pragma once

#include <QPixmap>
#include <QWidget>

#include <vector>

class QGraphicsItem;
class UAnnulusSector;
class UImageView;
class UImageViewWithZufScreen;
class ULine;

// The image area of the quality analysis: the current frame's tissue image
// left and contrast image right, the right one carrying the framework
// screen on which the measurement package draws its rulers. The sample
// frame's outline and the depth ticks are drawn once, over the left image.
class USRVaveQAImgViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit USRVaveQAImgViewWidget(QWidget* parent = nullptr);

    // Left the tissue image, right the contrast image; the first frame also
    // draws the overlays.
    void ShowFrame(const QPixmap& left, const QPixmap& right);
    void DisplayZufScreen(bool bShow);
    void SetZufScreenActive(bool bActive);

    void DrawRegionOutlines();
    void DrawSectorOutline(const UAnnulusSector& sector);
    // Draws every line of every list, then empties the lists.
    void DrawLineOutlines(std::vector<std::vector<const ULine*>>& lines);
    // The contrast layer's ticks, moved left by `nOffset` onto the tissue
    // image.
    void DrawDepthMarks(int nOffset);

protected:
    UImageView* m_pLeftView = nullptr;
    UImageViewWithZufScreen* m_pRightView = nullptr;
    bool m_bOverlaysDrawn = false;
    int m_nMarkLineWidth = 0;
    std::vector<QGraphicsItem*> m_vecOverlayItems;

private:
    void AddOverlay(QGraphicsItem* item);
};
