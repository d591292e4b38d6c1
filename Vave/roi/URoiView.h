#pragma once

#include <QGraphicsView>

// A transparent view of a region scene over an image. Placed over an image
// rectangle by the image pane (UImageView) under it, it maps the scene
// exactly as the pane maps the image there, so that a screen pixel of the
// view lies over the image pixel the pane shows under it; on its own the
// scene rectangle fills the whole view, stretched in x and y independently.
class URoiView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit URoiView(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Place();
};
