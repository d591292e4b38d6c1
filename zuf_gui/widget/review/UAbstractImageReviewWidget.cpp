/*
 * Gives image review widgets their shared part: visibility changed in two steps, ownership of the
 * list view, and routing of its child mail. The mail's number picks the proxy method, and the mail
 * itself is passed on as it came. The proxy is held as a plain pointer, so it must be replaced or
 * set to null before it dies.
 */
#include "UAbstractImageReviewWidget.h"

#include "UAbstractImageReviewMessageProxy.h"
#include "UChildMessage.h"
#include "UNewListView.h"

UAbstractImageReviewWidget::UAbstractImageReviewWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
    CreateChildMailQueue(32);
}

UAbstractImageReviewWidget::~UAbstractImageReviewWidget()
{
    // The pointer is null until a derived widget creates the list view, and deleting null does
    // nothing.
    delete m_pNewListView;
    m_pNewListView = nullptr;
}

void UAbstractImageReviewWidget::ShowImageReviewWidget()
{
    SetCanBeVisible(true);
    Show();
}

void UAbstractImageReviewWidget::HideImageReviewWidget()
{
    Hide();
    SetCanBeVisible(false);
}

void UAbstractImageReviewWidget::HandleChildMessage(UChildMessage* mail)
{
    if (m_pMessageProxy == nullptr)
        return;
    switch (mail->Message)
    {
    case MAIL_ITEM_CLICKED:
        m_pMessageProxy->OnListViewItemClicked(mail);
        return;
    case MAIL_BLANK_CLICKED:
        m_pMessageProxy->OnListViewBlankClicked(mail);
        return;
    case MAIL_ITEM_SELECTED:
        m_pMessageProxy->OnListViewItemSelected(mail);
        return;
    case MAIL_ITEM_DOUBLE_CLICKED:
        m_pMessageProxy->OnListViewItemDoubleClicked(mail);
        return;
    default:
        UWidget::HandleChildMessage(mail);
        return;
    }
}
