#pragma once

#include "UImageView.h"

class UViewForZufScreen;

// The image pane with the framework screen laid over the whole image area on
// request, so that the framework (measurement tools, cursor, menus) draws
// above the image and takes the mouse and keys while active.
class VELMORA_PLATFORM_EXPORT UImageViewWithZufScreen : public UImageView
{
    Q_OBJECT

public:
    static constexpr int Id_AppBase = 0x1000001;
    static constexpr int MSG_HAS_SCREEN = 0x10010BA;

    explicit UImageViewWithZufScreen(QWidget* parent);
    ~UImageViewWithZufScreen() override;

    // Creates the screen view on the first request to show once the view
    // has an image (its scene rectangle); before that a request does nothing.
    void displayZufScreen(bool show);
    // An active framework screen takes the clicks the child views would get.
    void setZufScreenActive(bool active);
    void addSubView(QGraphicsView* view, const QPointF& position, const QSizeF& size) override;
    // Fits the image, and the framework screen with it.
    void fitImage() override;

    UViewForZufScreen* GetScreenView() const { return m_pScreenView; }
    bool IsZufScreenActive() const { return m_bActive; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The screen view over the whole viewport, mapping the frame exactly as
    // this view maps the image: a frame pixel lies on the image pixel of the
    // same coordinates, for the pointer as for the drawing.
    void PlaceScreenView();

    UViewForZufScreen* m_pScreenView = nullptr;
    bool m_bActive = false;
};
