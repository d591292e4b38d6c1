#pragma once

#include <QFrame>
#include <QLinearGradient>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include <vector>

class QLabel;
class UGraphicsRoiScene;
class UImageView;
class UVaveGlobalROIStudy;
class URoiView;

// One parametric image of the global region: a title with the parameter's
// short name and unit, the picture, and at its right edge a colour bar with
// the scale's maximum above and minimum below, both divided by a power of
// ten ("x10" and its exponent over the bar) when the maximum's text is too
// wide. The region scene can be laid over the picture. A press on the bar
// opens the scale dialog, which redraws the tile.
class UVaveParamImgItem : public QFrame
{
public:
    explicit UVaveParamImgItem(QWidget* parent);
    ~UVaveParamImgItem() override;

    // The pixel count is the region's size and is not read.
    void SetParamImage(int type, const QRgb* pixels, int pixelCount, const QRgb* colors, int colorCount);
    void SetTitle(int type);
    void SetImage(const QRgb* pixels);
    void SetColorBar(int type, const QRgb* colors, int colorCount);

    void AttachRoiScene(UGraphicsRoiScene* scene, const QRectF& roiRect);
    void DetachRoiScene();
    void ShowRoiView();

    UImageView* GetImageView() const { return m_pImageView; }
    QLabel* GetTitleLabel() const { return m_pTitleLabel; }
    URoiView* GetRoiView() const { return m_pRoiView; }
    QLabel* GetMaxLabel() const { return m_pMaxLabel; }
    QLabel* GetMinLabel() const { return m_pMinLabel; }
    QRect GetColorBarRect() const { return m_rcColorBar; }
    int GetExponent() const { return m_nExponent; }
    // The study's picture of the type as opaque ARGB pixels, row by row
    // (the engine leaves the alpha 0). Empty without a picture.
    static std::vector<QRgb> StudyPixels(UVaveGlobalROIStudy* study, int type);
    // The short name the title begins with (up to its first "(").
    QString TitleName() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar at the picture's right edge, its gradient and the labels'
    // places, from the views' sizes now.
    void UpdateColorBarGeometry();
    void BuildGradient();
    void PlaceLabels(int left);
    QRect ImageRegion() const;

    UImageView* m_pImageView;
    QLabel* m_pTitleLabel;
    URoiView* m_pRoiView = nullptr;
    const QRgb* m_pColors = nullptr; // the engine's
    QLinearGradient m_gradient;
    int m_nColorCount = 0;
    QRect m_rcColorBar;
    QLabel* m_pMaxLabel;
    QLabel* m_pMinLabel;
    int m_nExponent = 0;
};
