/*
 * Steps through the layers of the active page and answers messages about them. The layer
 * operations start from GetActivePage, which gives null without a page control or when the active
 * page is not a multi-layer page, so its callers test the result. OnLayerChangeMsg passes the next
 * and previous commands to the virtual OnCurAdd and OnCurSub, which move the page by one layer.
 * Neither calls UpdatePageButtonsState, which derives both buttons from the current layer and the
 * layer count whenever it is called.
 */
#include "UMultiPageWidget.h"

#include "UButton.h"
#include "UException.h"
#include "ULibIndexPageTab.h"
#include "UMessage.h"
#include "UMultiLayerPage.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"
#include "UTouchPadTool.h"

namespace
{
void Report(const char* condition)
{
    UException::Assert(condition, "", __FILE__, __LINE__);
}

// A null button is accepted, so callers need no test of their own. Hiding undoes the two steps of
// showing in reverse order.
void ShowButton(UButton* button, bool show)
{
    if (button == nullptr)
        return;
    if (show)
    {
        button->SetCanBeVisible(true);
        button->Show();
    }
    else
    {
        button->Hide();
        button->SetCanBeVisible(false);
    }
}
} // namespace

UMultiPageWidget::UMultiPageWidget(UGraphObject* parent, int id, short x, short y, short width, short height)
    : USpinKeyWidget(parent, id, x, y, width, height)
{
}

UMultiPageWidget::~UMultiPageWidget()
{
    delete m_pPreButton;
    m_pPreButton = nullptr;
    delete m_pNextButton;
    m_pNextButton = nullptr;
}

void UMultiPageWidget::Paint(UPainter* painter)
{
    USpinKeyWidget::Paint(painter);
    if (m_bNeed3DHLine && painter != nullptr)
        UTouchPadTool::PaintTouchPadPage3DHLine(painter, kLineX1, kLineX2, kLineY);
}

UMultiLayerPage* UMultiPageWidget::GetActivePage() const
{
    return m_pMultiPageCtrl != nullptr ? dynamic_cast<UMultiLayerPage*>(m_pMultiPageCtrl->GetActivePage()) : nullptr;
}

int UMultiPageWidget::GetDisplayPageParam() const
{
    const UMultiLayerPage* page = GetActivePage();
    return page != nullptr ? page->GetDisplayPageParam() : 0;
}

void UMultiPageWidget::ActivePage(int index, short)
{
    if (m_pMultiPageCtrl == nullptr)
        return;
    // Leaves early when the active tab already carries the index, so the page is not activated a
    // second time.
    if (const auto* active = dynamic_cast<ULibIndexPageTab*>(m_pMultiPageCtrl->GetActivePageTab());
        active != nullptr && active->GetLibIndex() == index)
        return;
    // The first tab with the index wins. Pairs without a tab, or with a tab of another type, are
    // skipped, and without a match the active page stays.
    for (UPageAndTab* pair : *m_pMultiPageCtrl->GetPageAndTabList())
    {
        const auto* tab = pair != nullptr ? dynamic_cast<ULibIndexPageTab*>(pair->GetTab()) : nullptr;
        if (tab != nullptr && tab->GetLibIndex() == index)
        {
            m_pMultiPageCtrl->SetActivePage(pair->GetPage());
            return;
        }
    }
}

void UMultiPageWidget::HidePageTab()
{
    if (m_pMultiPageCtrl == nullptr)
        return;
    for (UPageAndTab* pair : *m_pMultiPageCtrl->GetPageAndTabList())
    {
        if (pair == nullptr || pair->GetTab() == nullptr)
            continue;
        // The tabs are shrunk to nothing rather than removed, because ActivePage still finds its
        // pages through them.
        pair->GetTab()->SetWidth(0);
        pair->GetTab()->SetHeight(0);
    }
}

bool UMultiPageWidget::OnCurAdd(UMessage* msg)
{
    UMultiLayerPage* page = GetActivePage();
    // Layers count from 0. With a limit of 3, layer 1 may move to 2, but layer 2 is refused
    // because 2 + 1 >= 3.
    if (page == nullptr || page->GetCurPage() + 1 >= page->GetUpLimt())
        return false;
    page->ShowLayer(page->GetCurPage() + 1);
    // Read back after ShowLayer, so the result is the zero-based layer the page now reports.
    if (msg != nullptr)
        msg->Result = page->GetCurPage();
    return true;
}

bool UMultiPageWidget::OnCurSub(UMessage* msg)
{
    UMultiLayerPage* page = GetActivePage();
    if (page == nullptr || page->GetCurPage() <= 0)
        return false;
    page->ShowLayer(page->GetCurPage() - 1);
    if (msg != nullptr)
        msg->Result = page->GetCurPage();
    return true;
}

void UMultiPageWidget::OnLayerChangeMsg(UMessage* msg)
{
    if (msg == nullptr)
        return;
    const UMultiLayerPage* page = GetActivePage();
    switch (msg->WParam)
    {
    case LAYER_NEXT:
        // The return value is dropped: at the last layer the message's result stays as the sender
        // left it.
        OnCurAdd(msg);
        break;
    case LAYER_PREVIOUS:
        OnCurSub(msg);
        break;
    case LAYER_CURRENT:
        // One-based, unlike the result of the next and previous commands: layer 0 answers 1.
        if (page != nullptr)
            msg->Result = page->GetCurPage() + 1;
        break;
    case LAYER_COUNT:
        if (page != nullptr)
            msg->Result = page->GetUpLimt();
        break;
    case LAYER_ANSWER_30:
    case LAYER_ANSWER_31:
        msg->Result = 1;
        break;
    default:
        break;
    }
}

void UMultiPageWidget::UpdatePageButtonsState()
{
    if (m_pMultiPageCtrl == nullptr || m_pMultiPageCtrl->GetPageCount() == 0)
    {
        ShowButton(m_pPreButton, false);
        ShowButton(m_pNextButton, false);
        return;
    }
    const UMultiLayerPage* page = GetActivePage();
    const int current = page != nullptr ? page->GetCurPage() : 0;
    const int count = page != nullptr ? page->GetUpLimt() : 0;
    // Equality is allowed because a missing page gives 0 and 0.
    if (!(current <= count))
        Report("cur_page <= up_limit");
    if (m_pPreButton == nullptr)
        Report("m_pPreButton");
    if (m_pNextButton == nullptr)
        Report("m_pNextButton");
    // Both buttons are shown first and then hidden at the ends. With 3 layers, layer 0 hides
    // previous and layer 2 hides next; a single layer hides both.
    ShowButton(m_pPreButton, true);
    ShowButton(m_pNextButton, true);
    if (count == 0 || current + 1 == count)
        ShowButton(m_pNextButton, false);
    if (count == 0 || current == 0)
        ShowButton(m_pPreButton, false);
}
