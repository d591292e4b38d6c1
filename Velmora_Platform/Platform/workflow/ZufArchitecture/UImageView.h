#pragma once

#include "VelmoraPlatformExport.h"

#include <QGraphicsView>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QGraphicsPixmapItem;

// The image pane of the analysis programs: one pixmap fitted into the widget
// with its aspect ratio kept, and child views pinned to rectangles in image
// (scene) coordinates that follow the image when the widget is resized. The
// list does not own the child views; they are Qt children of this view.
class VELMORA_PLATFORM_EXPORT UImageView : public QGraphicsView
{
    Q_OBJECT

public:
    struct SubView
    {
        QGraphicsView* view;
        QPointF position;
        QSizeF size;
    };

    explicit UImageView(QWidget* parent);
    ~UImageView() override;

    void setImageRect(const QRectF& rect);
    void updateImage(const QPixmap& pixmap);
    // Fits the scene rectangle, keeping the aspect ratio, and repositions
    // every listed child view.
    virtual void fitImage();
    // The image item's rectangle in viewport pixels, both corners inclusive.
    virtual QRectF getImgRegion();
    virtual void addSubView(QGraphicsView* view, const QPointF& position, const QSizeF& size);
    // A size with a negative side keeps the listed size.
    virtual void moveSubView(QGraphicsView* view, const QPointF& position, const QSizeF& size);
    // Empties the list; the views stay as they are.
    virtual void reset();
    // Maps a listed view's scene rectangle onto its rectangle in the image
    // through this view's own mapping, so that each of its screen pixels
    // lies over the image pixel this view shows there (for the pointer as
    // for the drawing). Done on every placement; a view calls it again when
    // its viewport settles. False for a view not listed or without a scene.
    bool PinSubView(QGraphicsView* view) const;

    const std::vector<SubView>& GetSubViews() const { return m_SubViews; }
    QGraphicsPixmapItem* GetImageItem() const { return m_pImageItem; }

protected:
    void RepositionView(QGraphicsView* view, const QPointF& position, const QSizeF& size);
    void resizeEvent(QResizeEvent* event) override;
    // The viewport's own fill, left out under the opaque image (see
    // UpdateOwnFill), then the scene's background.
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    // While the viewport is filled with a plain opaque colour, the view
    // fills it itself around the image instead of Qt under all of it: a
    // frame covering the picture is painted without filling its pixels
    // first. Any other fill (a style sheet's, a textured or translucent
    // brush, a kept background) is left to Qt.
    void UpdateOwnFill();
    bool CanFillItself() const;
    // The viewport pixels the image covers whole and opaquely; empty when
    // it may not (hidden, translucent, rotated or sheared).
    QRect OpaqueImagePixels() const;

    QGraphicsPixmapItem* m_pImageItem;
    std::vector<SubView> m_SubViews;
};
