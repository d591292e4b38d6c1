#pragma once

#include <QGraphicsView>

// A transparent view of a region scene over an image: the scene rectangle
// always fills the whole view, stretched in x and y independently.
class URoiView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit URoiView(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
