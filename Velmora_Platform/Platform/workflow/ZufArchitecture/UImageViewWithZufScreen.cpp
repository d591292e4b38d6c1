#include "UImageViewWithZufScreen.h"

#include "UObject.h"
#include "UViewForZufScreen.h"

UImageViewWithZufScreen::UImageViewWithZufScreen(QWidget* parent) : UImageView(parent)
{
}

UImageViewWithZufScreen::~UImageViewWithZufScreen() = default;

void UImageViewWithZufScreen::displayZufScreen(bool show)
{
    if (show && m_pScreenView == nullptr)
    {
        const QRectF rect = sceneRect();
        // The screen view takes its frame's size from the image, once: one
        // made before the view has an image would map a frame of nothing
        // over it. It is made with the first request after the image came.
        if (rect.isEmpty())
            return;
        m_pScreenView = new UViewForZufScreen(rect.width(), rect.height(), this);
        PlaceScreenView();
        m_pScreenView->show();
    }
    if (m_pScreenView != nullptr)
        m_pScreenView->displayZufScreen(show);
}

void UImageViewWithZufScreen::setZufScreenActive(bool active)
{
    m_bActive = active;
    if (m_pScreenView != nullptr)
        m_pScreenView->setActive(active);
    for (const SubView& entry : GetSubViews())
        entry.view->setAttribute(Qt::WA_TransparentForMouseEvents, active);
}

void UImageViewWithZufScreen::addSubView(QGraphicsView* view, const QPointF& position, const QSizeF& size)
{
    UImageView::addSubView(view, position, size);
    view->setAttribute(Qt::WA_TransparentForMouseEvents, m_bActive);
}

void UImageViewWithZufScreen::showEvent(QShowEvent* event)
{
    UImageView::showEvent(event);
    // The framework's answer comes from a temporary sender without parent.
    UObject asker(nullptr, 0);
    if (asker.SendSyncMessage(Id_AppBase, MSG_HAS_SCREEN, 0, 0) != 0)
        displayZufScreen(true);
}

void UImageViewWithZufScreen::resizeEvent(QResizeEvent* event)
{
    UImageView::resizeEvent(event);
    PlaceScreenView();
}

void UImageViewWithZufScreen::fitImage()
{
    UImageView::fitImage();
    PlaceScreenView();
}

void UImageViewWithZufScreen::PlaceScreenView()
{
    if (m_pScreenView == nullptr)
        return;
    m_pScreenView->setGeometry(viewport()->geometry());
    m_pScreenView->FollowMapping(transform(), mapToScene(viewport()->rect().center()));
}
