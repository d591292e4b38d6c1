/*
 * Shows a path through a tree of studies and items as a stack of equally high button lists, one
 * list per open study. Two parallel vectors hold the lists and their specs; AddLevel and PopLevel
 * change both together and then call Relayout, which sizes, places and scrolls the stack. Messages
 * and button presses come down to SelectItem, which finds the target, moves the selection, and
 * closes or opens levels below it. Scrolling moves the whole view against its box, so a view y
 * equal to the box's y shows the first level at the top.
 */
#include "UTouchPadMeasView.h"

#include "UAbstractAnimationSystem.h"
#include "UChildMessage.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UDragDropData.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UGraphObject.h"
#include "UMeasCmdButton.h"
#include "UMeasDefFacade.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasTouchSupport.h"
#include "UMeasTouchWidgetInfo.h"
#include "UMessage.h"
#include "UMovePosiAnimationSystem.h"
#include "UNewWidgetInfo.h"
#include "USplitHLine.h"
#include "UTouchEditNullMeasButton.h"
#include "UTouchMeasItem.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadEditListPages.h"
#include "UTouchPadMeasViewTimer.h"
#include "UTouchpadDataModal.h"
#include "UWidgetInfoConstants.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>

namespace
{
template <class T> T* ViewFromParam(long long l_param) { return reinterpret_cast<T*>(static_cast<intptr_t>(l_param)); }

// The description the page editor keeps of a measurement button: its
// kind, no position of its own, and the item's id, caption (when it has
// one) and place.
UNewWidgetInfo ViewAlternativeInfo(const UTouchMeasItemBase& item, const char* caption)
{
    // The position is all zeros here; the place in the page is given by the button index instead.
    UNewWidgetInfo info;
    info.m_globalProperties[UString(UWidgetInfoConstants::P_TYPE)] =
        UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ALTERNATIVE_BTN);
    info.m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] = UString("0 0 0 0");
    info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ID),
                                          UString(std::to_string(item.GetMeasId()).c_str()));
    if (caption != nullptr && *caption != '\0')
        info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_SHOW_CAPTION),
                                              UString(caption));
    info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX),
                                          UString(std::to_string(item.GetChildIndex()).c_str()));
    return info;
}

// The last active surface of a display device, on which the animations
// draw; -1 without one.
int ViewLastSurface(int n_device)
{
    UDisplayDevice* p_device = UDisplayDeviceManager::GetDevice(n_device);
    if (p_device == nullptr)
        return -1;
    const int n_count = p_device->GetActiveSurfaceCount();
    if (n_count <= 0)
        return -1;
    // The list starts out as -1, so an entry the device does not fill still reads as no surface.
    std::vector<int> vec_handles(static_cast<size_t>(n_count), -1);
    p_device->GetActiveSurfaceList(vec_handles.data(), n_count);
    return vec_handles.back();
}
} // namespace

// Four rows with compact and two without; six columns with narrow and five without. The layout
// parameters kept here are handed to the lists that AddLevel makes.
UTouchPadMeasView::UTouchPadMeasView(UObject* parent, int width, int height, bool narrow, bool compact)
    : UWidget(parent, 0, 0, 0, static_cast<short>(width), static_cast<short>(height)),
      m_nRows(2 * (compact ? 1 : 0) + 2), m_nColumns((narrow ? 1 : 0) + 5), m_bCompact(compact)
{
    m_LayoutParams = {m_nRows, m_nColumns, 46, 25, 35, compact ? 35 : 28, 202, 140};
    CreateChildMailQueue(32);
    SetTransparent(true);
    m_pTimer = new UTouchPadMeasViewTimer(this);
    m_pAnimationSystem = new UMovePosiAnimationSystem(this);
    m_pAnimationSystem->SetSurfaceHandle(ViewLastSurface(1));
    for (int n_msg : {MSG_FUNC_STATE, MSG_ITEM_ADDED, MSG_ITEM_DELETED, MSG_ITEM_MOVED, MSG_TAB_PRESSED, MSG_JUMP})
        SubscribeMessage(n_msg);
    Show();
}

UTouchPadMeasView::~UTouchPadMeasView()
{
    for (int n_msg : {MSG_FUNC_STATE, MSG_ITEM_ADDED, MSG_ITEM_DELETED, MSG_ITEM_MOVED, MSG_TAB_PRESSED, MSG_JUMP})
        UnSubscribeMessage(n_msg);
    // The timer is unregistered before it is deleted, so it cannot fire into a view that is going
    // away.
    if (m_pTimer != nullptr)
        m_pTimer->Unregister();
    delete m_pTimer;
    m_pTimer = nullptr;
    delete m_pAnimationSystem;
    m_pAnimationSystem = nullptr;
}

UTouchPadEditListPages* UTouchPadMeasView::GetLevel(int index) const
{
    return index >= 0 && index < GetLevelCount() ? m_vLevels[static_cast<size_t>(index)] : nullptr;
}

UTouchStudyItem* UTouchPadMeasView::GetLevelSpec(int index) const
{
    return index >= 0 && index < static_cast<int>(m_vDataSpecs.size()) ? m_vDataSpecs[static_cast<size_t>(index)]
                                                                          : nullptr;
}

bool UTouchPadMeasView::IsEditablePanelWidgetItem(UWidget* widget)
{
    return std::any_of(m_vLevels.begin(), m_vLevels.end(),
                       [widget](UTouchPadEditListPages* p_list) { return p_list->IsEditablePanelWidgetItem(widget); });
}

int UTouchPadMeasView::BoxY() const
{
    const UGraphObject* p_box = GraphParent();
    return p_box != nullptr ? const_cast<UGraphObject*>(p_box)->GetPosi()->GetY() : 0;
}

// Without a parent the view's own rectangle stands in for the box.
URect UTouchPadMeasView::BoxRect() const
{
    const UGraphObject* p_box = GraphParent();
    return p_box != nullptr ? p_box->GetBoundRect() : GetBoundRect();
}

// During an animation this is where the view is heading, not where it is drawn. Callers compare it
// with a new target, so a move already under way to that place is not started again.
int UTouchPadMeasView::CurrentY() const
{
    if (m_pAnimationSystem != nullptr && m_pAnimationSystem->IsRuning())
        return m_pAnimationSystem->GetEndPoint().GetY();
    return const_cast<UTouchPadMeasView*>(this)->GetPosi()->GetY();
}

// Moves the view vertically only; x is the same at both ends. Drawing is clipped to the box
// because the view can be taller than it.
void UTouchPadMeasView::AnimateTo(int targetY)
{
    if (m_pAnimationSystem == nullptr)
    {
        ZUF_ASSERT_MSG(false, "m_pAnimationSystem");
        return;
    }
    const UPoint* p_at = GetPosi();
    m_pAnimationSystem->SetClipRect(BoxRect());
    m_pAnimationSystem->SetStartAndEndPoint(UPoint(p_at->GetX(), p_at->GetY()),
                                            UPoint(p_at->GetX(), static_cast<int16_t>(targetY)));
    m_pAnimationSystem->AnimShow();
}

void UTouchPadMeasView::FinishAnimation()
{
    if (m_pAnimationSystem == nullptr)
    {
        ZUF_ASSERT_MSG(false, "m_pAnimationSystem");
        return;
    }
    m_pAnimationSystem->ForceFinishAnimation();
}

// Opens a level for the spec and then follows the current children down as long as they are
// studies.
void UTouchPadMeasView::Populate(UTouchMeasItemPackageSpec* spec)
{
    UTouchStudyItem* p_spec = spec;
    while (p_spec != nullptr)
    {
        AddLevel(p_spec);
        UTouchMeasItemBase* p_current = p_spec->GetCurrentChild();
        if (p_current != nullptr && !p_current->IsStudy())
        {
            // A current item whose function is switched off is deselected in the spec. This has to
            // happen before the loop at the end, which marks buttons from the specs' current ids.
            const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(p_current->GetFuncId());
            if ((item.GetState() & FUNC_STATE_OFF) != 0)
                p_spec->SetCurrentChild(-1);
        }
        p_current = p_spec->GetCurrentChild();
        p_spec = p_current != nullptr && p_current->IsStudy() ? static_cast<UTouchStudyItem*>(p_current) : nullptr;
    }
    for (int i = 0; i < GetLevelCount(); ++i)
        SelectInLevel(i, true);
}

// An expand group gets no level of its own. The spec is only referred to, so its owner must keep
// it alive while the level is open.
void UTouchPadMeasView::AddLevel(UTouchStudyItem* spec)
{
    if (spec == nullptr || spec->IsExpandGroup())
        return;
    auto* p_list = new UTouchPadEditListPages(this, 0, 0, 0, GetWidth(), static_cast<short>(m_nLevelHeight));
    p_list->SetTransparent(true);
    p_list->SetLevelId(spec->GetId().c_str());
    p_list->SetLayoutParam(m_LayoutParams[0], m_LayoutParams[1], m_LayoutParams[2], m_LayoutParams[3],
                           m_LayoutParams[4], m_LayoutParams[5], m_LayoutParams[6], m_LayoutParams[7]);
    p_list->SetCriticalOffset(5);
    // The line at a list's top separates it from the level above, so the first level has none.
    if (!m_vLevels.empty())
    {
        auto* p_line = new USplitHLine(p_list, 0, static_cast<short>((p_list->GetWidth() - kSeparatorWidth) / 2), 0,
                                       kSeparatorWidth, 2);
        p_line->AddImage("TouchPanel_Background_Line_H");
        p_line->Show();
    }
    // Both vectors grow before Relayout, which insists on equal sizes and fills the last list from
    // the last spec.
    m_vLevels.push_back(p_list);
    m_vDataSpecs.push_back(spec);
    Relayout(0);
}

// The first level is not removable: with one level left this asserts and returns. Only the list is
// deleted, the spec lives on, and the count of dropped levels lets ShowRoute see that something
// was closed.
void UTouchPadMeasView::PopLevel()
{
    const size_t n_size = m_vLevels.size();
    if (!(n_size > 1 && n_size == m_vDataSpecs.size()))
    {
        ZUF_ASSERT_MSG(false, "size > 1 && size == m_vDataSpecs.size()");
        if (n_size <= 1 || m_vDataSpecs.size() != n_size)
            return;
    }
    UTouchPadEditListPages* p_last = m_vLevels.back();
    m_vLevels.pop_back();
    m_vDataSpecs.pop_back();
    delete p_last;
    ++m_nDropped;
    Relayout(1);
}

// Kind 0 follows an added level and fills it, 1 follows a removed level, and 2 is the closing pass
// of ShowRoute. An empty stack is refused, since the code below uses the last element.
void UTouchPadMeasView::Relayout(int kind)
{
    const size_t n_size = m_vLevels.size();
    if (!(n_size > 0 && n_size == m_vDataSpecs.size()))
    {
        ZUF_ASSERT_MSG(false, "size > 0 && size == m_vDataSpecs.size()");
        return;
    }
    const int n_levels = static_cast<int>(n_size);
    SetHeight(static_cast<short>(m_nLevelHeight * n_levels));
    for (int i = 0; i < n_levels; ++i)
    {
        m_vLevels[static_cast<size_t>(i)]->SetHeight(static_cast<short>(m_nLevelHeight));
        m_vLevels[static_cast<size_t>(i)]->SetPosi(0, static_cast<short>(i * m_nLevelHeight));
    }
    if (kind == 0)
        FillLevel(m_vLevels.back(), m_vDataSpecs.back());
    // While the touch panel is busy the levels are still sized and placed, but the view is not
    // scrolled.
    if (!meastouch::TouchPanelBusy())
    {
        const int n_current = CurrentY();
        int n_target = n_current;
        // From three levels on, adding one scrolls so that the last two are in view. With the box
        // at 100 and levels of 395, three levels give 100 - 395 = -295. When levels went and fewer
        // than three remain, the view returns to the box's top.
        if (kind == 0 && n_levels >= 3)
            n_target = BoxY() - (n_levels - 2) * m_nLevelHeight;
        else if ((kind == 1 || kind == 2) && n_levels < 3)
            n_target = BoxY();
        if (n_target != n_current)
            AnimateTo(n_target);
    }
    // Sent after the new height is set, because the box reads that height to renew its scrolling.
    MailToParent(MAIL_RESIZED, 0);
}

void UTouchPadMeasView::FillLevel(UTouchPadEditListPages* list, UTouchStudyItem* spec)
{
    if (list == nullptr || spec == nullptr)
        return;
    // The list stays hidden until its buttons, layout and page are settled.
    list->Hide();
    if (list->IsEmpty())
    {
        const int n_count = spec->GetChildCount();
        for (int i = 0; i < n_count; ++i)
        {
            UTouchMeasItemBase* p_child = spec->GetChild(i);
            if (p_child == nullptr)
                continue;
            UTouchPadButton* p_button = p_child->CreateButton(nullptr);
            if (p_button == nullptr)
                continue;
            // The button carries the item's caption already.
            p_button->SetSubstituteWidgetInfo(ViewAlternativeInfo(*p_child, p_button->GetCaption()));
            p_button->SetEditable(true);
            list->AddSpec(p_button);
        }
        // PreLayout tells how many places remain free. Each gets a blank item, added to the spec
        // as well as to the list, so a blank place also exists in the data.
        const int n_free = list->PreLayout();
        for (int i = 0; i < n_free; ++i)
        {
            auto* p_blank = new UTouchMeasItem(-1);
            // A refused blank still belongs to this method and is deleted; an accepted one is left
            // to the spec.
            if (!spec->AppendChild(p_blank))
            {
                delete p_blank;
                continue;
            }
            UTouchPadButton* p_button = p_blank->CreateButton(nullptr);
            p_button->SetEditable(true);
            list->AddSpec(p_button);
        }
    }
    list->DoLayout();
    // The list shows every button it places; blank places stay hidden
    // until the page is edited (while the list itself is still hidden).
    for (int i = 0; i < list->GetSpecCount(); ++i)
    {
        UTouchPadButton* p_button = list->GetSpec(i);
        if (dynamic_cast<UTouchEditNullMeasButton*>(p_button) != nullptr && !p_button->IsEditing())
        {
            p_button->Hide();
            p_button->SetCanBeVisible(false);
        }
    }
    UTouchMeasItemBase* p_current = spec->GetCurrentChild();
    if (p_current != nullptr)
        list->SetCurrentPageByPos(p_current->GetChildIndex());
    list->Show();
}

// Finds the button by the spec's current child id, so the old button has to be deselected before
// SetCurrentChild changes that id. A negative id means nothing is current and nothing happens. The
// page holding the button is brought up for deselecting too.
void UTouchPadMeasView::SelectInLevel(int level, bool select)
{
    UTouchPadEditListPages* p_list = GetLevel(level);
    UTouchStudyItem* p_spec = GetLevelSpec(level);
    if (p_list == nullptr || p_spec == nullptr)
        return;
    const int32_t n_id = p_spec->GetCurrentChildId();
    if (n_id < 0)
        return;
    for (int i = 0; i < p_list->GetSpecCount(); ++i)
    {
        UTouchPadButton* p_button = p_list->GetSpec(i);
        if (p_button != nullptr && UMeasCmdButton::GetMeasIdFromButtonId(p_button->GetButtonId()) == n_id)
        {
            p_button->SetSelected(select);
            p_list->SetCurrentPageByPos(i);
        }
    }
}

// Finds the item and the level it lies in; outLevel equal to the level count means not found. It
// can also change the stack, so level counts read before the call may be out of date afterwards.
UTouchMeasItemBase* UTouchPadMeasView::FindRouteTarget(int32_t id, const std::vector<int32_t>& route, int& outLevel)
{
    UTouchMeasItemBase* p_result = nullptr;
    const int n_levels = GetLevelCount();
    outLevel = n_levels;
    // A route with one id per level is walked from its end, outermost first: {7, 5, 3} looks for 3
    // in level 0, 5 in level 1 and 7 in level 2. The walk stops at the first id that is missing or
    // -1, and the deepest match so far is the result.
    if (!route.empty() && static_cast<int>(route.size()) == n_levels)
    {
        int n_level = 0;
        for (auto it = route.rbegin(); it != route.rend() && n_level < n_levels; ++it, ++n_level)
        {
            UTouchStudyItem* p_spec = GetLevelSpec(n_level);
            p_spec->EnsureChildren();
            UTouchMeasItemBase* p_child = *it != -1 ? p_spec->ChildOf(*it) : nullptr;
            if (p_child == nullptr)
                break;
            p_result = p_child;
            outLevel = n_level;
        }
    }
    else if (id != -1)
    {
        // Without a fitting route the id alone is searched from the top level down, and the first
        // hit wins.
        for (int n_level = 0; n_level < n_levels && p_result == nullptr; ++n_level)
        {
            UTouchStudyItem* p_spec = GetLevelSpec(n_level);
            p_spec->EnsureChildren();
            p_result = p_spec->ChildOf(id);
            if (p_result != nullptr)
                outLevel = n_level;
        }
    }
    if (p_result != nullptr && p_result->IsStudy() && outLevel > 0 && outLevel < n_levels)
    {
        auto* p_study = static_cast<UTouchStudyItem*>(p_result);
        UTouchStudyItem* p_level_spec = GetLevelSpec(outLevel);
        // The study is a sibling of the one shown at this level, so it takes that place: the
        // levels from outLevel down are closed, the study is opened there, and the level above
        // makes it current.
        if (p_study->GetParent() == p_level_spec->GetParent())
        {
            while (GetLevelCount() > outLevel && GetLevelCount() > 1)
                PopLevel();
            AddLevel(p_study);
            SelectInLevel(outLevel - 1, false);
            GetLevelSpec(outLevel - 1)->SetCurrentChild(p_study->GetMeasId());
        }
        else if (p_level_spec->GetCurrentChildId() != p_study->GetMeasId())
        {
            AddLevel(p_study);
            // Deselecting comes before SetCurrentChild because SelectInLevel looks up the button
            // by the current id.
            SelectInLevel(outLevel, false);
            p_level_spec->SetCurrentChild(p_study->GetMeasId());
        }
    }
    return p_result;
}

// Returns false when nothing could be selected, which ShowRoute uses to try a shorter route.
bool UTouchPadMeasView::SelectItem(int32_t id, const std::vector<int32_t>& route, bool fromEdit)
{
    // After an edit, an open level may belong to a study that is no longer in the tree. From the
    // first level whose id the top spec cannot find, everything below is closed and the selection
    // is given up.
    if (fromEdit && GetLevelCount() > 1)
    {
        UTouchStudyItem* p_first = GetLevelSpec(0);
        int n_keep = GetLevelCount();
        for (int i = 1; i < GetLevelCount(); ++i)
        {
            const int32_t n_level_id = std::atoi(GetLevel(i)->GetLevelId().c_str());
            if (p_first->FindItem(n_level_id) == nullptr)
            {
                n_keep = i;
                break;
            }
        }
        if (n_keep < GetLevelCount())
        {
            while (GetLevelCount() > n_keep)
                PopLevel();
            return false;
        }
    }
    int n_out = 0;
    UTouchMeasItemBase* p_target = FindRouteTarget(id, route, n_out);
    if (p_target == nullptr)
        return false;
    // A target outside the levels selects nothing.
    if (n_out < 0 || n_out >= GetLevelCount())
    {
        ZUF_ASSERT_MSG(false, "index < size");
        return false;
    }
    // The order matters: deselect the old button, change the current id, then select the button of
    // the new one.
    SelectInLevel(n_out, false);
    GetLevelSpec(n_out)->SetCurrentChild(id);
    SelectInLevel(n_out, true);
    if (n_out < GetLevelCount() - 1)
    {
        // The target is already open as the next level, so the deeper levels stay and only the
        // marks are renewed.
        if (p_target->IsStudy() && p_target == GetLevelSpec(n_out + 1))
        {
            for (int i = 0; i < GetLevelCount(); ++i)
                SelectInLevel(i, true);
            return true;
        }
        // Another branch is open below the target's level, so those levels are closed before a new
        // one is added.
        while (GetLevelCount() > n_out + 1)
            PopLevel();
    }
    // A study opens as a level of its own unless FindRouteTarget has already opened it. An
    // automatic bladder study is selected like a plain item and gets no level.
    if (p_target->IsStudy() && !UMeasDefFacade::IsAutoBladderStudy(p_target->GetMeasId()) &&
        std::find(m_vDataSpecs.begin(), m_vDataSpecs.end(), p_target) == m_vDataSpecs.end())
    {
        auto* p_study = static_cast<UTouchStudyItem*>(p_target);
        AddLevel(p_study);
        // If the opened study itself holds a child with the wanted id, that child becomes current
        // there.
        if (p_study->ChildOf(id) != nullptr)
            p_study->SetCurrentChild(id);
    }
    for (int i = 0; i < GetLevelCount(); ++i)
        SelectInLevel(i, true);
    return true;
}

// Takes ids off the inner end until the rest can be selected, then adds them back from the outside
// in, since each selected study may open the level that holds the next id. With one level open and
// route {9, 5, 3}, where 9 and 5 are not in that level, 3 is selected first, then 5 in the level
// of 3, then 9 in the level of 5.
void UTouchPadMeasView::ShowRoute(const std::vector<int32_t>& route, bool select)
{
    if (!select || route.empty())
        return;
    m_nDropped = 0;
    std::vector<int32_t> vec_route(route);
    std::vector<int32_t> vec_aside;
    while (!vec_route.empty() && !SelectItem(vec_route.front(), vec_route, false))
    {
        vec_aside.push_back(vec_route.front());
        vec_route.erase(vec_route.begin());
    }
    while (!vec_aside.empty())
    {
        // A failure here ends the descent, as the deeper ids lie below the one not found. What has
        // been selected so far stays.
        if (!SelectItem(vec_aside.back(), vec_route, false))
            break;
        vec_aside.pop_back();
    }
    // If levels were closed on the way, one more pass settles the position. Kind 2 fills nothing
    // again.
    if (m_nDropped > 0 && GetLevelCount() > 0)
        Relayout(2);
    for (int i = 0; i < GetLevelCount(); ++i)
        SelectInLevel(i, select);
}

void UTouchPadMeasView::SnapLevels(int d)
{
    const int n_levels = GetLevelCount();
    if (n_levels < 2 || meastouch::TouchPanelBusy())
        return;
    // Finished first so that the position read below is a resting one and not a point in mid-move.
    FinishAnimation();
    const int n_box_y = BoxY();
    const int n_view_y = GetPosi()->GetY();
    // The offset is how far the view is scrolled up: a view at -295 in a box at 100 gives 395.
    const int n_offset = n_box_y - n_view_y;
    const int n_last_two = n_box_y - (n_levels - 2) * m_nLevelHeight;
    int n_target = n_view_y;
    if (d > 0)
    {
        if (n_offset == m_nLevelHeight)
            return;
        n_target = n_last_two;
    }
    else if (d == 0)
    {
        if (n_offset == 0)
            return;
        // Without a clear direction the offset decides. With levels of 395 the limit is 197: an
        // offset of 200 goes on to the last two levels, one of 190 back to the top.
        n_target = n_offset >= m_nLevelHeight / 2 ? n_last_two : n_box_y;
    }
    else
    {
        if (n_view_y == n_box_y)
            return;
        n_target = n_box_y;
    }
    if (n_target != n_view_y)
        AnimateTo(n_target);
}

// Does nothing with two levels or fewer. Once a scroll starts, the direction is cleared and the
// timer stopped, so one registration scrolls at most once; a further drag move at the edge
// registers it again.
void UTouchPadMeasView::OnAutoScrollTimer()
{
    const int n_levels = GetLevelCount();
    if (m_nAutoScrollDirection == 0 || n_levels <= 2)
        return;
    if (m_pAnimationSystem == nullptr)
    {
        ZUF_ASSERT_MSG(false, "m_pAnimationSystem");
        return;
    }
    const int n_target = m_nAutoScrollDirection < 0 ? BoxY() : BoxY() - (n_levels - 2) * m_nLevelHeight;
    if (n_target != CurrentY())
    {
        AnimateTo(n_target);
        m_nAutoScrollDirection = 0;
        m_pTimer->Unregister();
    }
}

// Scrolling is triggered by bands at the box's top and bottom, each as high as the dragged object.
// With a box from 100 to 890 and an object 140 high the quiet area is 240 to 750: y 200 scrolls
// up, y 760 down. Beside the box the direction is 0.
void UTouchPadMeasView::OnDragMove(UChildMessage* request)
{
    const auto* p_both = ViewFromParam<const UDragDropDataAndPosi>(request->LParam);
    if (p_both == nullptr)
        return;
    const UGraphObject* p_dragged = p_both->data != nullptr ? p_both->data->GetSrcObj() : nullptr;
    const int n_h = p_dragged != nullptr ? p_dragged->GetHeight() : 0;
    const URect box = BoxRect();
    const URect area(box.Left(), box.Top() + n_h, box.Right(), box.Bottom() - n_h);
    const int n_x = p_both->point.GetX();
    const int n_y = p_both->point.GetY();
    int n_direction = 0;
    if (n_x >= area.Left() && n_x < area.Right())
    {
        if (n_y < area.Top())
            n_direction = -1;
        else if (n_y >= area.Bottom())
            n_direction = 1;
    }
    m_nAutoScrollDirection = n_direction;
    if (n_direction == 0)
        m_pTimer->Unregister();
    else if (!m_pTimer->BeRegistered())
        m_pTimer->Register(kAutoScrollPeriod, false);
}

void UTouchPadMeasView::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_FUNC_STATE:
    {
        const auto* p_func = ViewFromParam<const int32_t>(msg->LParam);
        if (p_func == nullptr)
            return;
        std::list<int32_t> lst_route;
        // The route comes as a list and is copied to a vector, since ShowRoute takes one.
        UMeasMenuFuncPackage::GetInstance()->GetRouteByFuncId(*p_func, lst_route);
        ShowRoute(std::vector<int32_t>(lst_route.begin(), lst_route.end()),
                  static_cast<unsigned short>(msg->WParam) < 256);
        return;
    }
    case MSG_JUMP:
    {
        const auto* p_route = ViewFromParam<const std::vector<int32_t>>(msg->LParam);
        // A jump needs at least an item and its study; shorter routes are ignored.
        if (p_route != nullptr && p_route->size() >= 2)
            ShowRoute(std::vector<int32_t>(*p_route), msg->WParam != 0);
        return;
    }
    case MSG_TAB_PRESSED:
        if (m_pEditData != nullptr && m_bEditing)
            m_pEditData->UpdateUI();
        return;
    default: UWidget::HandleSyncMessage(msg); return;
    }
}

void UTouchPadMeasView::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_SELECT_ITEM)
    {
        // The empty route makes the search go by id alone through the open levels. The top bit of
        // the 16-bit WParam marks a selection that follows an edit.
        SelectItem(static_cast<int32_t>(mail->LParam), std::vector<int32_t>(),
                   (static_cast<unsigned short>(mail->WParam) & 0x8000) != 0);
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UTouchPadMeasView::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_DRAG_MOVE: OnDragMove(request); return;
    case REQ_DRAG_LEAVE:
        // Leaving the box cancels a pending scroll, both the direction and the timer.
        m_nAutoScrollDirection = 0;
        m_pTimer->Unregister();
        return;
    case REQ_SET_CAN_BE_EDIT:
        // Reaches only the levels open now; one added later is not told of this setting here.
        for (UTouchPadEditListPages* p_list : m_vLevels)
            p_list->SetCanBeEdit(request->LParam != 0);
        return;
    default: UWidget::HandleChildRequest(request); return;
    }
}
