/*
 * Turns a layout from the pool into zones and fills their slots. The constructor makes the zones
 * first, then places the fixed controls and marks their slots reserved, so that BindToZone later
 * hands only the remaining slots to bound functions, page by page. Widgets and control
 * descriptions come from a factory made anew for each request and end up in the zone. Page
 * messages run apart from this: a page state is stored, packed and published again, while a page
 * command moves the zones or is answered from the stored state.
 */
#include "UTouchPadDataBinder.h"

#include "UAbstractTouchPadDataBinderFactory.h"
#include "UAbstractTouchPadDataBinderFactoryCreator.h"
#include "UAppDataFuncDesc.h"
#include "UException.h"
#include "UFuncDescCreatorFactory.h"
#include "UGraphicObjectFinder.h"
#include "UMail.h"
#include "UMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTouchPadCtrlAbstractSpec.h"
#include "UTouchPadDataBinderFactoryManager.h"
#include "UTouchPadDataInfo.h"
#include "UTouchPadLayoutPool.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchPadPresetWidgetInfo.h"
#include "UTouchPadZone.h"

#include <cstdint>
#include <memory>

namespace
{
constexpr const char* kBinderLogger = "zuvavir.zuf.gui";
// The item kinds whose last page is filled up with placeholders, and the
// placeholders' titles.
constexpr const char* kCommentItem = "CommentItemButton";
constexpr const char* kBodyMarkItem = "BodyMarkItemButton";
constexpr const char* kCommentPlaceholder = "\\";
constexpr const char* kBodyMarkPlaceholder = "-1";

// Only the value 1 marks a slot as taken; any other value counts as free.
bool IsFree(const DataNode& slot)
{
    return slot.Reserved != 1;
}

// The first free slot from index from on, or the slot count.
size_t FirstFreeSlot(const std::vector<DataNode>& slots, size_t from)
{
    while (from < slots.size() && !IsFree(slots[from]))
        ++from;
    return from;
}

// The factory the application's creator makes for one call; null without
// a creator.
std::unique_ptr<UAbstractTouchPadDataBinderFactory> NewBinderFactory()
{
    UAbstractTouchPadDataBinderFactoryCreator* creator =
        UTouchPadDataBinderFactoryManager::Instance()->GetFactoryCreator();
    // The creator stays with the manager, while the factory belongs to the caller and dies with
    // the returned pointer.
    return std::unique_ptr<UAbstractTouchPadDataBinderFactory>(creator != nullptr ? creator->CreateFactory()
                                                                                  : nullptr);
}
} // namespace

UTouchPadDataBinder::UTouchPadDataBinder(UObject* zoneParent, const std::string& appName)
    : UObject(nullptr, 0), m_strAppName(appName)
{
    m_pApplicationData = UTouchPadLayoutPool::GetInstance()->GetLayoutByApplicationName(m_strAppName);
    ZUF_ASSERT(m_pApplicationData);
    if (m_pApplicationData != nullptr)
    {
        // Taken by reference because each zone keeps the node's address: a loop copy would leave
        // the zones pointing at a dead object.
        for (ZoneNode& node : m_pApplicationData->Zones)
            m_vecPadZone.push_back(new UTouchPadZone(zoneParent, &node, node.Rect));
        // Needs the finished zone list, since it finds the zone of each fixed control by name.
        PlaceReservations();
    }
    SubscribeMessage(PUB_PAGE_STATE);
    SubscribeMessage(PUB_PAGE_COMMAND);
}

UTouchPadDataBinder::~UTouchPadDataBinder()
{
    // Page messages are stopped first, because HandleSyncMessage walks the zones that are deleted
    // next.
    UnSubscribeMessage(PUB_PAGE_STATE);
    UnSubscribeMessage(PUB_PAGE_COMMAND);
    for (UTouchPadZone* zone : m_vecPadZone)
        delete zone;
    m_vecPadZone.clear();
}

void UTouchPadDataBinder::PlaceReservations()
{
    for (ZoneNode& node : m_pApplicationData->Zones)
    {
        for (UTouchPadZone* zone : m_vecPadZone)
        {
            if (zone->GetZoneName() != node.ZoneName)
                continue;
            for (const ReservationNode& fixed : node.ReservationNodes)
            {
                DataNode* slot = GetDataNodeByPosition(node.ZoneName, fixed.Position);
                if (slot == nullptr)
                    continue;
                const URect rect = slot->Rect;
                // Marked in the pool, so that later binders of the
                // application keep the slot free of bound functions too.
                slot->Reserved = 1;
                // The slot is already marked by now, so it stays reserved even if no description
                // or widget comes out of this. The description lives for this one pass only; both
                // factory calls borrow it.
                std::unique_ptr<UFuncDesc> desc(
                    UFuncDescCreatorFactory::Instance()->CreateFuncDesc(fixed.Title.c_str(), m_strAppName));
                if (desc == nullptr)
                    continue;
                // Both kinds are asked for with the same widget type, and whatever comes back
                // non-null is added, so the factory decides whether the fixed control is a button,
                // a control description or both.
                if (UTouchPadPresetWidgetInfo* info = CreateButtonInfo(fixed.WidgetType, desc.get(), rect, fixed.Title))
                {
                    info->SetPositionNumber(fixed.Position);
                    info->GetParamMap() = fixed.ParamMap;
                    zone->AddButtonInfo(info);
                }
                if (UTouchPadCtrlAbstractSpec* spec = CreateCtrlSpec(fixed.WidgetType, desc.get(), rect, fixed.Title))
                {
                    spec->SetParmMap(fixed.ParamMap);
                    zone->AddCtrlSpec(spec);
                }
            }
        }
    }
}

// Walks the free slots with a cursor and starts a new page whenever the run of free slots ends.
// Each call begins again at page 0 and the first free slot, without looking at what an earlier
// call has bound.
bool UTouchPadDataBinder::BindToZone(const UTouchPadDataInfo& info)
{
    // This only fills the pointer. Zones are made in the constructor alone, so a binder built
    // without a layout still returns false below.
    if (m_pApplicationData == nullptr)
        m_pApplicationData = UTouchPadLayoutPool::GetInstance()->GetLayoutByApplicationName(info.m_strAppName);
    std::vector<DataNode>* p_data_node_list = GetDataByZone(info.m_strAppName, info.m_strZoneName);
    if (p_data_node_list == nullptr)
    {
        ZUF_ASSERT(p_data_node_list);
        return false;
    }
    UTouchPadZone* zone = nullptr;
    for (UTouchPadZone* candidate : m_vecPadZone)
    {
        if (candidate->GetZoneName() == info.m_strZoneName)
            zone = candidate;
    }
    if (zone == nullptr)
        return false;

    const std::vector<DataNode>& slots = *p_data_node_list;
    const std::vector<UAppDataFuncDesc*>& descs = info.m_vecFuncDesc;
    // A page's run of free slots starts at its first free slot (fixed
    // controls at the start are stepped over) and ends at the last slot or
    // at the next fixed control, where the layouts put their fixed
    // controls. The description in hand then goes to the next page: none is
    // dropped while the zone has a free slot at all.
    size_t cursor = FirstFreeSlot(slots, 0);
    // A zone made up of reserved slots is a failure only if there is something to bind; an empty
    // batch succeeds.
    if (cursor == slots.size())
    {
        if (descs.empty())
            return true;
        USysLog::Instance()->Warn(kBinderLogger,
                                  UStrLogItem("zone %s of %s has no free slot for %d functions",
                                              info.m_strZoneName.c_str(), info.m_strAppName.c_str(),
                                              static_cast<int>(descs.size())));
        return false;
    }

    const char* appName = info.m_strAppName.c_str();
    int page = 0;
    int used = 0;
    // Captures the page by reference, so a widget gets the page that is current at the call, both
    // as its index and in its id. Placeholders pass null and keep the parameters the factory gave
    // them.
    auto place = [&](UTouchPadPresetWidgetInfo* widget, const UAppDataFuncDesc* params) {
        widget->SetPageIndex(page);
        if (params != nullptr)
            widget->GetParamMap() = params->m_ParamMap;
        widget->SetId(widget->CreateDefaultStrId(appName, page).c_str());
        zone->AddButtonInfo(widget);
    };
    // Example: of slots 0 to 5, 0 and 5 are reserved, and six descriptions come in. Four go to
    // slots 1 to 4 of page 0. The cursor then meets slot 5, the page becomes 1 and the cursor
    // returns to slot 1. The last two take slots 1 and 2, which leaves used at 2 and the cursor at
    // 3.
    for (UAppDataFuncDesc* desc : descs)
    {
        if (desc == nullptr)
            continue;
        UTouchPadPresetWidgetInfo* widget =
            CreateButtonInfo(desc->m_strWidgetType, desc, slots[cursor].Rect, desc->m_strFuncName);
        // A description the factory makes nothing of leaves the slot free.
        if (widget == nullptr)
            continue;
        place(widget, desc);
        ++used;
        ++cursor;
        if (cursor >= slots.size() || !IsFree(slots[cursor]))
        {
            ++page;
            // Counts the widgets on the current page only. It is 0 after an exactly filled page,
            // which keeps the placeholder step below from adding a page of nothing but
            // placeholders.
            used = 0;
            cursor = FirstFreeSlot(slots, 0);
        }
    }

    // The first description decides for the whole batch whether the last page is filled up; if it
    // is null, nothing is filled.
    UAppDataFuncDesc* first = descs.empty() ? nullptr : descs.front();
    if (used > 0 && first != nullptr &&
        (first->m_strWidgetType == kCommentItem || first->m_strWidgetType == kBodyMarkItem))
    {
        const char* title = first->m_strWidgetType == kCommentItem ? kCommentPlaceholder : kBodyMarkPlaceholder;
        // Goes on where the binding stopped and ends at the next reserved slot. In the example
        // above, slots 3 and 4 of page 1 get placeholders. Here the cursor moves on even if the
        // factory makes nothing.
        for (; cursor < slots.size() && IsFree(slots[cursor]); ++cursor)
        {
            if (UTouchPadPresetWidgetInfo* widget =
                    CreateButtonInfo(first->m_strWidgetType, first, slots[cursor].Rect, title))
                place(widget, nullptr);
        }
    }

    // Told once at the end, when the widgets of this batch have their page index.
    zone->NotifyParentTotalPageCnt();
    return true;
}

void UTouchPadDataBinder::ClearButtonInfo(const std::string& zoneName)
{
    UTouchPadZone* p_zone = GetTouchPadZoneByZoneName(zoneName);
    ZUF_ASSERT(p_zone);
    if (p_zone != nullptr)
        p_zone->ClearButtonInfo();
}

void UTouchPadDataBinder::CreateBlankEditPage(UTouchPadDataInfo& info)
{
    UTouchPadZone* zone = GetTouchPadZoneByZoneName(info.m_strZoneName);
    if (zone == nullptr)
        return;
    UTouchPadPagesPanel* panel = zone->GetPagesPanel();
    // A zone without a pages panel, or with a panel that has no page yet, is left as it is.
    if (panel == nullptr || panel->GetPageCount() <= 0)
        return;
    zone->CreateMoreBlankPage();
    // Read again because the new page changes the count: with three pages before and four now, the
    // blank one has index 3.
    const int count = panel->GetPageCount();
    if (count > 0)
        UGraphicObjectFinder::SetChildrenEnterEditMode(panel->GetIndexPage(count - 1));
}

void UTouchPadDataBinder::ConstractZone(const std::string& zoneName)
{
    UTouchPadZone* p_zone = GetTouchPadZoneByZoneName(zoneName);
    ZUF_ASSERT(p_zone);
    if (p_zone == nullptr)
        return;
    p_zone->SetCanBeVisible(true);
    p_zone->Construct();
    p_zone->Show();
}

void UTouchPadDataBinder::ShowZone(const std::string& zoneName)
{
    UTouchPadZone* p_zone = GetTouchPadZoneByZoneName(zoneName);
    ZUF_ASSERT(p_zone);
    if (p_zone == nullptr)
        return;
    p_zone->UpdateZone();
    p_zone->Show();
}

void UTouchPadDataBinder::HideZone(const std::string& zoneName)
{
    UTouchPadZone* p_zone = GetTouchPadZoneByZoneName(zoneName);
    ZUF_ASSERT(p_zone);
    if (p_zone != nullptr)
        p_zone->Hide();
}

void UTouchPadDataBinder::ShowAllZones()
{
    for (UTouchPadZone* zone : m_vecPadZone)
        zone->UpdateZone();
}

// The string is ignored, and the result is true even if there are no zones.
bool UTouchPadDataBinder::OnNextPage(std::string)
{
    for (UTouchPadZone* zone : m_vecPadZone)
        zone->OnButtonNext();
    return true;
}

bool UTouchPadDataBinder::OnPrevPage(std::string)
{
    for (UTouchPadZone* zone : m_vecPadZone)
        zone->OnButtonPrevious();
    return true;
}

bool UTouchPadDataBinder::SetCurrentPage(int page)
{
    for (UTouchPadZone* zone : m_vecPadZone)
        zone->SetCurrentPage(page);
    return true;
}

// The position is the number stored in the slot, not its index in the list. The pointer leads into
// the pool, so a change made through it, such as the reserved mark, is seen by other binders of
// the same layout.
DataNode* UTouchPadDataBinder::GetDataNodeByPosition(const std::string& zoneName, int position)
{
    if (m_pApplicationData == nullptr)
        return nullptr;
    for (ZoneNode& node : m_pApplicationData->Zones)
    {
        if (node.ZoneName != zoneName)
            continue;
        for (DataNode& slot : node.DataNodes)
        {
            if (slot.Position == position)
                return &slot;
        }
        // The first zone with the name settles the search; a later one of the same name is not
        // looked at.
        return nullptr;
    }
    return nullptr;
}

// Asks the pool anew instead of using the binder's own layout, because the batch carries its own
// application name.
std::vector<DataNode>* UTouchPadDataBinder::GetDataByZone(const std::string& appName, const std::string& zoneName)
{
    ApplicationNode* app = UTouchPadLayoutPool::GetInstance()->GetLayoutByApplicationName(appName);
    if (app == nullptr)
        return nullptr;
    for (ZoneNode& node : app->Zones)
    {
        if (node.ZoneName == zoneName)
            return &node.DataNodes;
    }
    return nullptr;
}

UTouchPadZone* UTouchPadDataBinder::GetTouchPadZoneByZoneName(const std::string& zoneName)
{
    for (UTouchPadZone* zone : m_vecPadZone)
    {
        if (zone->GetZoneName() == zoneName)
            return zone;
    }
    return nullptr;
}

UTouchPadPresetWidgetInfo* UTouchPadDataBinder::CreateButtonInfo(const std::string& widgetType, UFuncDesc* desc,
                                                                 const URect& rect, const std::string& title)
{
    // The factory is destroyed on return, so the widget it makes must not refer back to it.
    // Without a creator the result is null, which callers treat as nothing made.
    std::unique_ptr<UAbstractTouchPadDataBinderFactory> factory = NewBinderFactory();
    return factory != nullptr ? factory->CreateButtonInfo(widgetType, desc, rect, title) : nullptr;
}

UTouchPadCtrlAbstractSpec* UTouchPadDataBinder::CreateCtrlSpec(const std::string& widgetType, UFuncDesc* desc,
                                                               const URect& rect, const std::string& title)
{
    std::unique_ptr<UAbstractTouchPadDataBinderFactory> factory = NewBinderFactory();
    return factory != nullptr ? factory->CreateCtrlSpec(widgetType, desc, rect, title) : nullptr;
}

// Packs the page count into the upper 16 bits and the current page, counted from 1, into the lower
// 16. Five pages with index 2 give 0x00050003. The mask keeps a negative index from spilling into
// the count; index -1 gives 0 in the lower half.
void UTouchPadDataBinder::UpdatePageParam()
{
    const uint32_t count = static_cast<uint32_t>(m_nTotalPageCount) << 16;
    const uint32_t current = static_cast<uint32_t>(m_nCurrentPageIndex + 1) & 0xffffu;
    m_nPageParam = static_cast<int>(count | current);
}

void UTouchPadDataBinder::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == PUB_PAGE_STATE)
    {
        m_nTotalPageCount = static_cast<short>(msg->WParam);
        // Keeps the low 32 bits and reads them as signed, so an index of -1 arrives as -1 whether
        // or not the sender extended the sign.
        m_nCurrentPageIndex = static_cast<int32_t>(static_cast<uint32_t>(msg->LParam));
        UpdatePageParam();
        // The sender gets the packed state as its result, and other listeners get it through the
        // message published next.
        msg->Result = m_nPageParam;
        PublishMessage(PUB_PAGE_PARAM, kPageParamUpdate, m_nPageParam);
        return;
    }
    if (msg->Message == PUB_PAGE_COMMAND)
    {
        switch (msg->WParam)
        {
        case PAGE_CMD_NEXT:
            for (UTouchPadZone* zone : m_vecPadZone)
                zone->OnButtonNext();
            break;
        case PAGE_CMD_PREVIOUS:
            for (UTouchPadZone* zone : m_vecPadZone)
                zone->OnButtonPrevious();
            break;
        case PAGE_CMD_PROGRESS:
        {
            UpdatePageParam();
            const uint32_t count = static_cast<uint32_t>(m_nTotalPageCount);
            const uint32_t shown = static_cast<uint32_t>(m_nCurrentPageIndex + 1);
            // Percent of pages reached, rounded down: index 1 of 3 pages gives 2 * 100 / 3 = 66. A
            // count of 0 is answered with 0 to avoid the division.
            msg->Result = count == 0 ? 0 : static_cast<long long>(shown * 100u / count);
            break;
        }
        case PAGE_CMD_CURRENT_INDEX:
            UpdatePageParam();
            msg->Result = m_nCurrentPageIndex;
            break;
        default:
            break;
        }
        // An unknown command is marked as handled too, with its result left untouched.
        UMail::MessageBeHandled(msg);
        return;
    }
    UObject::HandleSyncMessage(msg);
}
