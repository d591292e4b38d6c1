#include "UImageView.h"

#include "UCentreSampledPixmapItem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>

UImageView::UImageView(QWidget* parent) : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The picture is always fitted whole: a scroll bar would only take room
    // from it, and one that comes and goes with the fitted scale's rounding
    // would resize the view, fit it again, and so on without end.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScene(new QGraphicsScene(this));
    // Each screen pixel shows the image pixel under its centre, the one
    // the framework screen over the image maps a click there to.
    m_pImageItem = new UCentreSampledPixmapItem;
    scene()->addItem(m_pImageItem);
    UpdateOwnFill();
}

UImageView::~UImageView() = default;

void UImageView::setImageRect(const QRectF& rect)
{
    setSceneRect(rect);
}

void UImageView::updateImage(const QPixmap& pixmap)
{
    m_pImageItem->setPixmap(pixmap);
    UpdateOwnFill();
}

bool UImageView::CanFillItself() const
{
    const QWidget* port = viewport();
    const QBrush brush = port->palette().brush(port->backgroundRole());
    return port->autoFillBackground() && !port->testAttribute(Qt::WA_StyledBackground) &&
           !port->testAttribute(Qt::WA_NoSystemBackground) && brush.style() == Qt::SolidPattern &&
           brush.isOpaque() && !cacheMode().testFlag(QGraphicsView::CacheBackground);
}

void UImageView::UpdateOwnFill()
{
    // Unchanged attributes cost nothing to set again.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, CanFillItself());
}

QRect UImageView::OpaqueImagePixels() const
{
    const QPixmap pixmap = m_pImageItem->pixmap();
    if (pixmap.isNull() || pixmap.hasAlphaChannel() || !m_pImageItem->isVisible() ||
        m_pImageItem->effectiveOpacity() < 1.0 || m_pImageItem->graphicsEffect() != nullptr)
        return QRect();
    const QTransform toPort = m_pImageItem->sceneTransform() * viewportTransform();
    if (toPort.type() > QTransform::TxScale)
        return QRect();
    const QRectF mapped = toPort.mapRect(m_pImageItem->boundingRect());
    // Only pixels lying wholly inside the picture: those on a fractional
    // edge are filled as before and painted over.
    const int left = static_cast<int>(std::ceil(mapped.left()));
    const int top = static_cast<int>(std::ceil(mapped.top()));
    const int right = static_cast<int>(std::floor(mapped.right()));
    const int bottom = static_cast<int>(std::floor(mapped.bottom()));
    if (right <= left || bottom <= top)
        return QRect();
    return QRect(left, top, right - left, bottom - top);
}

void UImageView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QWidget* port = viewport();
    if (port->testAttribute(Qt::WA_OpaquePaintEvent))
    {
        if (!CanFillItself())
        {
            // The fill changed since the last frame: Qt fills from the
            // next paint on; this one is filled whole.
            UpdateOwnFill();
            port->update();
        }
        // In viewport pixels; the paint's clip keeps it to what is exposed.
        const QRegion fill = QRegion(port->rect()) - QRegion(OpaqueImagePixels());
        const QBrush brush = port->palette().brush(port->backgroundRole());
        painter->save();
        painter->resetTransform();
        for (const QRect& part : fill)
            painter->fillRect(part, brush);
        painter->restore();
    }
    QGraphicsView::drawBackground(painter, rect);
}

void UImageView::fitImage()
{
    const QRectF rect = sceneRect();
    const QRect port = viewport()->rect();
    if (rect.width() > 0 && rect.height() > 0 && !port.isEmpty())
    {
        // The whole scene rectangle, centred, with no margin.
        const double scale = std::min(port.width() / rect.width(), port.height() / rect.height());
        setTransform(QTransform::fromScale(scale, scale));
        centerOn(rect.center());
    }
    for (const SubView& entry : m_SubViews)
        RepositionView(entry.view, entry.position, entry.size);
}

QRectF UImageView::getImgRegion()
{
    const QPolygonF mapped = viewportTransform().map(QPolygonF(m_pImageItem->sceneBoundingRect()));
    const QPoint first = mapped.at(0).toPoint();
    const QPoint third = mapped.at(2).toPoint();
    return QRectF(QRect(first, third));
}

void UImageView::addSubView(QGraphicsView* view, const QPointF& position, const QSizeF& size)
{
    m_SubViews.push_back({view, position, size});
    view->setParent(this);
    RepositionView(view, position, size);
}

void UImageView::moveSubView(QGraphicsView* view, const QPointF& position, const QSizeF& size)
{
    auto found = std::find_if(m_SubViews.begin(), m_SubViews.end(),
                              [view](const SubView& entry) { return entry.view == view; });
    if (found == m_SubViews.end())
        return;
    found->position = position;
    if (size.width() >= 0 && size.height() >= 0)
        found->size = size;
    RepositionView(found->view, found->position, found->size);
}

void UImageView::reset()
{
    m_SubViews.clear();
}

void UImageView::RepositionView(QGraphicsView* view, const QPointF& position, const QSizeF& size)
{
    // The extent is taken from the scene origin, exact for the scale and
    // translation fitting makes; the +1 covers the last column and row.
    const QTransform t = viewportTransform();
    const QPointF o = t.map(QPointF(0, 0));
    const QPointF e = t.map(QPointF(size.width(), size.height()));
    const QPointF p = t.map(position);
    view->setGeometry(static_cast<int>(p.x()), static_cast<int>(p.y()), static_cast<int>(e.x() - o.x() + 1),
                      static_cast<int>(e.y() - o.y() + 1));
    PinSubView(view);
}

bool UImageView::PinSubView(QGraphicsView* view) const
{
    const auto found = std::find_if(m_SubViews.begin(), m_SubViews.end(),
                                    [view](const SubView& entry) { return entry.view == view; });
    if (found == m_SubViews.end() || view->scene() == nullptr)
        return false;
    const QRectF shown = view->scene()->sceneRect();
    if (shown.width() <= 0 || shown.height() <= 0)
        return false;
    // Its scene onto its image rectangle, onto this viewport, onto its own.
    const QPoint port = view->viewport()->mapTo(view, QPoint(0, 0)) + view->pos() - viewport()->pos();
    const QTransform mapping =
        QTransform::fromTranslate(-shown.left(), -shown.top()) *
        QTransform::fromScale(found->size.width() / shown.width(), found->size.height() / shown.height()) *
        QTransform::fromTranslate(found->position.x(), found->position.y()) * viewportTransform() *
        QTransform::fromTranslate(-port.x(), -port.y());
    // The view's own scene rectangle is what its viewport covers: the whole
    // of it fits, so Qt adds no scroll of its own to the mapping.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setTransform(mapping);
    view->setSceneRect(mapping.inverted().mapRect(QRectF(view->viewport()->rect())));
    return true;
}

void UImageView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    UImageView::fitImage();
}
