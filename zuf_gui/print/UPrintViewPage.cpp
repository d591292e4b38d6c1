/*
 * Shows one report page inside the print view. Paint builds a screen painter for the pass, hands
 * it to the delegate that lives as long as the widget, and lets the delegate walk the page node;
 * without a node it only fills a placeholder. The load messages do not paint, they only invalidate
 * the widget's area. Node, index and position have to be set from outside through the setters.
 */
#include "UPrintViewPage.h"

#include "UColorRoleLib.h"
#include "UException.h"
#include "UIfPageDrawCache.h"
#include "UIfPageDrawDelegateDelayLoadImg.h"
#include "UIfPageDrawThreadManager.h"
#include "UIfScreenPainter.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UPainter.h"
#include "URegion.h"
#include "UString.h"
#include "UZufGuiConfigManager.h"

#include <mutex>

namespace
{
constexpr int kIdleMessage = 0x1000001;
} // namespace

UPrintViewPage::UPrintViewPage(UObject* parent, int id, short x, short y, short width, short height, int pageWidth,
                               int pageHeight, int resolutionX, int resolutionY)
    : UWidget(parent, id, x, y, width, height),
      m_nResolutionX(resolutionX),
      m_nResolutionY(resolutionY),
      m_nHeight(pageHeight),
      m_nWidth(pageWidth),
      m_pDelegate(new UIfPageDrawDelegateDelayLoadImg)
{
    SetBorderStyle(0, 1);
    SubscribeMessage(kIdleMessage);
    SubscribeMessage(UIfPageDrawThreadManager::MSG_IMAGE_LOADED);
    SubscribeMessage(UIfPageDrawThreadManager::MSG_PAGE_LOADED);
}

UPrintViewPage::~UPrintViewPage()
{
    // Undoes the constructor's three subscriptions before the delegate is deleted.
    UnSubscribeMessage(kIdleMessage);
    UnSubscribeMessage(UIfPageDrawThreadManager::MSG_IMAGE_LOADED);
    UnSubscribeMessage(UIfPageDrawThreadManager::MSG_PAGE_LOADED);
    delete m_pDelegate;
    delete m_pScreenPainter;
}

void UPrintViewPage::HandleSyncMessage(UMessage* msg)
{
    // A loaded image may belong to any page, so each page in sight repaints for it; a loaded page
    // concerns only the widget whose index it carries.
    if (msg != nullptr && (msg->Message == UIfPageDrawThreadManager::MSG_IMAGE_LOADED ||
                           (msg->Message == UIfPageDrawThreadManager::MSG_PAGE_LOADED && msg->WParam == m_nPageIndex)))
    {
        UGraphObject* parent = GraphParent();
        const int parentHeight = parent != nullptr ? parent->GetHeight() : 0;
        // Skips pages outside the parent. With a height of 1000 in a parent of 600, a top at -900
        // still shows 100 rows, while -1000 or 600 shows none.
        if (m_nCurY < parentHeight && m_nCurY + m_nHeight > 0)
        {
            const URegion whole(GetBoundRect());
            InvalidateRegion(&whole);
        }
        // Handled here even when the page is out of sight; the base class does not see these
        // messages.
        return;
    }
    UWidget::HandleSyncMessage(msg);
}

void UPrintViewPage::Paint(UPainter* painter)
{
    ZUF_ASSERT(painter);
    if (painter == nullptr)
        return;
    UGraphObject::Paint(painter);
    m_pLastPainter = painter;
    painter->SetPenColor(0xFF000000u);
    const UFontDescriptor* font = painter->GetFont();
    delete m_pScreenPainter;
    m_pScreenPainter = new UIfScreenPainter(painter);
    m_pScreenPainter->SetResolution(m_nResolutionX);
    m_pDelegate->SetPainter(m_pScreenPainter);
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    m_pDelegate->SetBaseResolution(layout != nullptr ? layout->GetKeyValue("ScreenDPI_Width") : 0);
    m_pDelegate->SetDrawResolution(m_nResolutionX);
    if (m_pNode != nullptr)
    {
        painter->SetBrushColor(0xFFFFFFu);
        painter->FillRectangle(0, 0, m_nWidth - 1, m_nHeight - 1);
        // The page thread may be walking a node of the same document.
        std::lock_guard<ULock> walk(UIfPageDrawCache::Instance()->WalkLock());
        m_pDelegate->OnPage(m_pNode);
    }
    else
    {
        painter->SetBrushColor(UColorRoleLib::Instance()->GetColor(UString("DIALOG_FOCUS_BACKGROUND"),
                                                                   static_cast<int>(GetUIStyleType())));
        painter->FillRectangle(0, 0, m_nWidth - 1, m_nHeight - 1);
    }
    // The framework painter lives for this pass only: the font that the
    // screen painter made goes with it, and the painter keeps its own.
    delete m_pScreenPainter;
    m_pScreenPainter = nullptr;
    // The delegate outlives the pass and must not keep a pointer to the deleted screen painter.
    m_pDelegate->SetPainter(nullptr);
    painter->SetFont(font);
}
