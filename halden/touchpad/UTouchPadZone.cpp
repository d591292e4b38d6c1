/*
 * Collects the control descriptions of one zone and turns them into controls through the installed
 * control factory. AddButtonInfo puts descriptions into the zone's group and AddCtrlSpec keeps
 * specs in a separate list; both can raise the page count that Construct loops over. Construct
 * hands the group to a new factory and rebuilds what is shown: a pages panel for a paged zone, a
 * single page otherwise. Descriptions therefore have to be added before Construct or UpdateZone
 * runs. Page-turn mails and requests from children end in the same pages panel calls, which are
 * skipped while there is no panel.
 */
#include "UTouchPadZone.h"

#include "UAbstractTouchPadControlFactory.h"
#include "UAbstractTouchPadControlFactoryCreator.h"
#include "UChildMessage.h"
#include "UTouchPadControlFactoryManager.h"
#include "UTouchPadCtrlAbstractSpec.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchPadPerPage.h"
#include "UTouchPadPresetGroupInfo.h"
#include "UTouchpadDataModal.h"
#include "ZoneNode.h"

#include <cstdint>

const int UTouchPadZone::prev_button_id = 0x8201;
const int UTouchPadZone::next_button_id = 0x8202;

namespace
{
constexpr const char* kPagedZoneType = "GestureScrollArea";
constexpr const char* kTabPageStyle = "TabPage";
constexpr const char* kTabPageBackground = "TouchPanel_Background_Image";
constexpr int kZoneGroupFuncId = -10;

// A new control factory for the zone's descriptions, or null when the
// application installed no creator or its creator gives none.
UAbstractTouchPadControlFactory* NewControlFactory(UTouchPadPresetGroupInfo* group)
{
    UAbstractTouchPadControlFactoryCreator* creator = UTouchPadControlFactoryManager::Instance()->GetFactoryCreator();
    return creator != nullptr ? creator->CreateFactory(group) : nullptr;
}

// Null counts as no zone page, so an index for which the factory gives no description is skipped.
bool IsZonePage(UTouchPadPresetWidgetInfo* info)
{
    return info != nullptr && info->GetETouchType() == TouchZonePage;
}
} // namespace

// The rectangle comes as edges while the base view and the group take a size: left 100 and right
// 500 give width 400. With a null node the name, type and style stay empty, and the zone is not
// paged.
UTouchPadZone::UTouchPadZone(UObject* parent, ZoneNode* node, URect rect)
    : UTouchpadEditView(parent, 0, rect.Left(), rect.Top(), rect.Right() - rect.Left(), rect.Bottom() - rect.Top()),
      m_Rect(rect), m_pZoneNode(node)
{
    if (node != nullptr)
    {
        m_strZoneName = node->ZoneName;
        m_strType = node->Type;
        m_strUiStyle = node->UiStyle;
    }
    m_nPageCount = 1;
    CreateChildMailQueue(kChildMailQueueSize);
    m_pGroupInfo = new UTouchPadPresetGroupInfo(kZoneGroupFuncId, TouchZonePage, nullptr, 0, 0, rect.Left(),
                                                rect.Top(), rect.Right() - rect.Left(), rect.Bottom() - rect.Top(),
                                                m_strZoneName.c_str());
}

UTouchPadZone::~UTouchPadZone()
{
    delete m_pGroupInfo;
    m_pGroupInfo = nullptr;
    for (UTouchPadCtrlAbstractSpec* spec : m_vecCtrlSpec)
        delete spec;
    m_vecCtrlSpec.clear();
}

bool UTouchPadZone::IsPaged() const
{
    return m_strType == kPagedZoneType;
}

void UTouchPadZone::ClearButtonInfo()
{
    if (m_pGroupInfo == nullptr)
        return;
    // The group hands its children back without destroying them; the zone
    // owned them, so they go here. The page count follows the descriptions.
    const std::vector<UTouchPadPresetWidgetInfo*> children = m_pGroupInfo->GetWidgetList();
    // The list was copied before this call, so the pointers survive it, and the group holds no
    // pointer to a child while the loop destroys them.
    m_pGroupInfo->ClearWidgetList();
    for (UTouchPadPresetWidgetInfo* child : children)
        delete child;
    m_nPageCount = 1;
}

void UTouchPadZone::AddButtonInfo(UTouchPadPresetWidgetInfo* info)
{
    if (info == nullptr || m_pGroupInfo == nullptr)
        return;
    m_pGroupInfo->AddChildWidget(info);
    // The count rises by one however far ahead the index is, so pages have to arrive in order:
    // with one page, a description on page 1 gives two, and a second one on page 1 adds nothing.
    if (info->GetPageIndex() >= m_nPageCount)
        ++m_nPageCount;
}

void UTouchPadZone::AddCtrlSpec(UTouchPadCtrlAbstractSpec* spec)
{
    if (spec == nullptr)
        return;
    m_vecCtrlSpec.push_back(spec);
    // Specs and descriptions share one count: a page already opened by a description is not
    // counted again for a spec.
    if (spec->GetPageIndex() >= m_nPageCount)
        ++m_nPageCount;
}

void UTouchPadZone::AddFactoryPage(UAbstractTouchPadControlFactory* factory, int pageIndex)
{
    // The index must be selected first, because the page info and CreatePage both refer to the
    // factory's current page. The pages panel must exist; both callers see to that.
    factory->SetCurPageIndex(pageIndex);
    if (!IsZonePage(factory->GetCurPageInfo()))
        return;
    auto* page = new UTouchPadPerPage(m_pPagesPanel, 0, 0, 0, GetWidth(), GetHeight());
    factory->CreatePage(page);
    page->SetMouseTransparent(true);
    m_pPagesPanel->AddPage(page);
}

// Pages are replaced, not updated, so a pointer taken earlier from GetPagesPanel or GetSinglePage
// may be stale after this call.
void UTouchPadZone::Construct()
{
    if (m_pGroupInfo == nullptr)
        return;
    // Without a factory the zone keeps what it shows: it cannot make
    // controls.
    UAbstractTouchPadControlFactory* factory = NewControlFactory(m_pGroupInfo);
    if (factory == nullptr)
        return;

    if (IsPaged())
    {
        delete m_pPagesPanel;
        m_pPagesPanel = new UTouchPadPagesPanel(this, 0, 0, 0, GetWidth(), GetHeight());
        m_pPagesPanel->SetMouseTransparent(false);
        if (m_strUiStyle == kTabPageStyle)
            m_pPagesPanel->SetPanelPasteImgName(kTabPageBackground);
        // With a page count of 25 only pages 0 to 19 are built. An index that is no zone page is
        // skipped without ending the loop, so the panel can hold fewer pages than m_nPageCount.
        for (int page = 0; page < m_nPageCount && page < kMaxPages; ++page)
            AddFactoryPage(factory, page);
        m_pPagesPanel->SetCurrentPage(0);
    }
    else
    {
        factory->SetCurPageIndex(0);
        if (IsZonePage(factory->GetCurPageInfo()))
        {
            // The old page goes only once the factory has a zone page to offer; until then the
            // zone keeps it. The pointer is cleared before CreatePage so that it does not dangle
            // while the factory builds.
            delete m_pSinglePage;
            m_pSinglePage = nullptr;
            UGraphObject* page = factory->CreatePage(this);
            // A factory that built straight into the zone hands the zone
            // back: that is no page of its own to destroy later.
            m_pSinglePage = page != this ? page : nullptr;
        }
    }

    Hide();
    Show();
    delete factory;
}

void UTouchPadZone::UpdateZone()
{
    Construct();
}

// Adds one blank page to a paged zone, filled with the placeholders its data modal supplies.
// Nothing changes when the zone is full or the modal has no blank-page group.
void UTouchPadZone::CreateMoreBlankPage()
{
    auto* source = dynamic_cast<UTouchpadDataModal*>(GetDataModal());
    if (source == nullptr || m_nPageCount >= kMaxPages || !IsPaged() || m_pGroupInfo == nullptr)
        return;
    // Read before the placeholders join the group, which would make the list non-empty. With
    // descriptions on pages 0 to 2 the new page is 3 and the count ends at 4; an empty zone
    // already counts one page, so page 0 is filled and the count stays 1.
    const bool hadInfos = !m_pGroupInfo->GetWidgetList().empty();
    auto* blank = dynamic_cast<UTouchPadPresetGroupInfo*>(source->GetBlankPageInfo());
    if (blank == nullptr)
        return;

    // The blank page's placeholders are taken over (the blank-page
    // description hands them out and keeps none); they go onto the page
    // being made, so that the factory finds them there.
    const int newPage = hadInfos ? m_nPageCount : 0;
    const std::vector<UTouchPadPresetWidgetInfo*> placeholders = blank->GetWidgetList();
    blank->ClearWidgetList();
    for (UTouchPadPresetWidgetInfo* placeholder : placeholders)
    {
        placeholder->SetPageIndex(newPage);
        // Goes straight to the group, because AddButtonInfo would raise the page count here and
        // the increment further down would count the same page twice.
        m_pGroupInfo->AddChildWidget(placeholder);
    }

    UAbstractTouchPadControlFactory* factory = NewControlFactory(m_pGroupInfo);
    if (factory == nullptr)
        return;
    if (!hadInfos)
    {
        // An empty zone fills its existing first page in place. Without one, the placeholders wait
        // in the group for the next Construct.
        UGraphObject* first = m_pPagesPanel != nullptr && m_pPagesPanel->GetPageCount() > 0
                                  ? m_pPagesPanel->GetIndexPage(0)
                                  : nullptr;
        if (first != nullptr)
        {
            factory->SetCurPageIndex(0);
            factory->CreatePage(first);
            first->SetMouseTransparent(true);
            InvalidateRegion(nullptr);
        }
    }
    else
    {
        if (m_pPagesPanel != nullptr)
            AddFactoryPage(factory, newPage);
        // Counted even without a pages panel, since the placeholders are in the group and a later
        // Construct has to reach their page.
        ++m_nPageCount;
    }
    delete factory;
}

// The descriptions stay in the group, so a later Construct can build the page again.
void UTouchPadZone::HideZone()
{
    if (IsPaged())
        return;
    delete m_pSinglePage;
    m_pSinglePage = nullptr;
}

void UTouchPadZone::NotifyParentTotalPageCnt()
{
    // The mail carries the address of a member, so the receiver must read the name while this zone
    // still exists.
    MailToParent(MAIL_TOTAL_PAGE_COUNT, static_cast<short>(m_nPageCount),
                 static_cast<long long>(reinterpret_cast<intptr_t>(&m_strZoneName)));
}

// True is returned even when there is no panel, so the result does not tell whether the page
// changed.
bool UTouchPadZone::OnButtonNext()
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->OnNext();
    return true;
}

bool UTouchPadZone::OnButtonPrevious()
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->OnPrevious();
    return true;
}

bool UTouchPadZone::SetCurrentPage(int page)
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetCurrentPage(page);
    return true;
}

void UTouchPadZone::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_NEXT_PAGE)
        OnButtonNext();
    else if (mail->Message == MAIL_PREV_PAGE)
        OnButtonPrevious();
    else
        UTouchpadEditView::HandleChildMessage(mail);
}

void UTouchPadZone::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == MAIL_NEXT_PAGE)
        OnButtonNext();
    else if (request->Message == MAIL_PREV_PAGE)
        OnButtonPrevious();
    else
        UTouchpadEditView::HandleChildRequest(request);
}
