/*
 * Runs a container whose radio button children form an exclusive choice. A child's release arrives
 * in HandleChildRequest, which clears the radio buttons, selects one through a visitor and mails
 * the parent; arrow requests let the base class move the focus and then carry the selection after
 * it. The selected place is not stored but recomputed from the children's flags and sorted focus
 * indexes on each query, so the order of reading and clearing matters. The title label is made by
 * the first SetCaption and laid out again whenever the corners change.
 */
#include "UGroupBox.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "ULabel.h"
#include "ULayoutInfoFileParser.h"
#include "URadioButton.h"
#include "URadioButtonSelectedVisitor.h"
#include "URadioButtonUnselectedVisitor.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

namespace
{
// The smallest inset of the title from the box's left edge.
constexpr int kGroupTitleMinInset = 5;
// Room the child mail queue keeps for the radio buttons' reports.
constexpr int kGroupMailQueueSize = 32;
constexpr int kGroupCornerRadius = 20;
// A child reports its left-button release.
constexpr int kGroupChildReleased = 0x1002053;
// The mail to the parent when the radio selection changes.
constexpr int kGroupSelChanged = 0x1002002;
// The casts to URadioButton in this file depend on this value: a child is cast only after its
// GetType matched.
constexpr int kGroupRadioType = 31;
// The focus reason of a widget that takes the focus itself.
constexpr int kGroupCaptureFocus = 0x100201F;

// The graphic children of an object, first to last.
std::vector<UGraphObject*> GroupGraphChildren(UObject* box)
{
    std::vector<UGraphObject*> children;
    // The callback captures nothing, so the vector travels through the untyped data pointer.
    box->ForEach(
        [](UObjectData* child, void* data) {
            auto* object = static_cast<UObject*>(child);
            ZUF_ASSERT(static_cast<UObject*>(object)->IsGraphObject());
            if (object->IsGraphObject())
                static_cast<std::vector<UGraphObject*>*>(data)->push_back(static_cast<UGraphObject*>(object));
        },
        &children);
    // The list is a snapshot of pointers the caller does not own; it does not follow children
    // added or removed later.
    return children;
}

int GroupLabelMargin()
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("GroupBox_Label_Margin", 0);
}
} // namespace

// A missing factory is replaced by the dialog control factory. The box keeps the pointer without
// deleting it.
UGroupBox::UGroupBox(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height),
      m_pTitleLabel(nullptr),
      m_pFactory(factory != nullptr ? factory : RudevUrudev::GetDlgCtrlFactory()),
      m_bRadioCanBeCancelled(false)
{
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetCanBeFocusTerminal(false);
    CreateChildMailQueue(kGroupMailQueueSize);
    SetBorderStyle(3, 1);
    // The corner setters also lay out the title, which works here because the title pointer is
    // already null and ReLayoutTitle returns at once.
    SetCornerSpec(kGroupCornerRadius, 0);
    SetCornerEnable(MaxCornerDirectionNum, true);
    InitMouseTransparent(true);
}

UGroupBox::~UGroupBox() = default;

UWidget::UWidgetState UGroupBox::GetWidgetState()
{
    // Focus and hover do not change the state of the box itself.
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

void UGroupBox::SetCornerEnable(UCornerDirection dir, bool enable)
{
    UWidget::SetCornerEnable(dir, enable);
    // Must follow the base call, since the layout reads the corner settings just stored.
    ReLayoutTitle();
}

void UGroupBox::SetCornerEnable(bool enable)
{
    UWidget::SetCornerEnable(enable);
    ReLayoutTitle();
}

void UGroupBox::SetCornerSpec(int long_radius, int short_radius)
{
    UWidget::SetCornerSpec(long_radius, short_radius);
    ReLayoutTitle();
}

int UGroupBox::TitleInset() const
{
    // With corners, a radius of 20 gives 20 and a radius of 3 gives 5; without corners the result
    // is 5.
    return HasCorner() ? std::max(GetCornerLongRadius(), kGroupTitleMinInset) : kGroupTitleMinInset;
}

void UGroupBox::SetCaption(const char* caption)
{
    SetCaption(UString(caption != nullptr ? caption : ""));
}

void UGroupBox::SetCaption(const UString& caption)
{
    const int a = TitleInset();
    if (m_pTitleLabel == nullptr)
    {
        // A factory without a label delegate still leaves the box a title.
        m_pTitleLabel = m_pFactory != nullptr ? m_pFactory->CreateLabel(this, 0, static_cast<short>(a), 0, 0, 0) : nullptr;
        if (m_pTitleLabel == nullptr)
            m_pTitleLabel = new ULabel(this, 0, static_cast<short>(a), 0, 0, 0);
        // Alignment, image and font are set only at creation, so a later caption keeps whatever a
        // caller has changed on the label since.
        m_pTitleLabel->SetTextAlign(Align_HCenter, Align_VCenter);
        m_pTitleLabel->SetPasteImgName("GroupBox_Label", STATE_MAX);
        m_pTitleLabel->SetTextFont("GroupBoxTitle");
    }
    m_pTitleLabel->SetCaption(caption);
    // The caption is set first because its measured width is used here. For a box 200 wide with
    // inset 20 the limit is 200 - 40 - 5 = 155; a caption of 60 with a margin of 8 needs 76 and
    // gets it, one of 150 needs 166 and is cut to 155. The label's position is not touched.
    const int width = std::min(GetWidth() - 2 * a - kGroupTitleMinInset,
                               m_pTitleLabel->CaptionWidth() + 2 * GroupLabelMargin());
    m_pTitleLabel->SetWidth(static_cast<short>(width));
    m_pTitleLabel->SetHeight(static_cast<short>(m_pTitleLabel->CaptionHeight() * sRatioToCaptionH));
}

void UGroupBox::ReLayoutTitle()
{
    if (m_pTitleLabel == nullptr || m_pTitleLabel->GetCaptionImp().IsEmpty())
        return;
    const int tw = m_pTitleLabel->CaptionWidth();
    const int th = m_pTitleLabel->CaptionHeight();
    // Unlike TitleInset, this adds half the caption height: radius 20 and a caption 14 high give x
    // 27. Without corners the title starts at 0.
    const int x = HasCorner() ? std::max(kGroupTitleMinInset, GetCornerLongRadius() + th / 2) : 0;
    m_pTitleLabel->SetPosi(static_cast<short>(x), 0);
    m_pTitleLabel->SetWidth(static_cast<short>(std::min(GetWidth() - kGroupTitleMinInset, tw + 2 * GroupLabelMargin())));
    m_pTitleLabel->SetHeight(static_cast<short>(th * sRatioToCaptionH));
}

URect UGroupBox::GetTitleRect()
{
    if (m_pTitleLabel == nullptr)
        return URect();
    UPoint p;
    m_pTitleLabel->GetRelativePosi(p);
    return URect(p.GetX(), p.GetY(), p.GetX() + m_pTitleLabel->GetWidth(), p.GetY() + m_pTitleLabel->GetHeight());
}

void UGroupBox::SetTitleVisible(bool visible)
{
    if (m_pTitleLabel == nullptr)
        return;
    m_pTitleLabel->SetCanBeVisible(visible);
    if (visible)
        m_pTitleLabel->Show();
    else
        m_pTitleLabel->Hide();
}

void UGroupBox::SetTitleUIDelegate(UAbstractUIDelegate* delegate)
{
    if (m_pTitleLabel != nullptr)
        m_pTitleLabel->SetUserDefUIDelegate(delegate);
}

UGraphObject* UGroupBox::GetItem(int focus_index)
{
    for (UGraphObject* child : GroupGraphChildren(this))
    {
        // When several children share a focus index, the first one wins.
        if (child->GetFocusIndex() == focus_index)
            return child;
    }
    return nullptr;
}

// Counts radio buttons with or without a focus index, so the result can exceed the length of the
// list GetCurSel numbers them by.
int UGroupBox::GetRadioBtnNum()
{
    int count = 0;
    for (UGraphObject* child : GroupGraphChildren(this))
    {
        if (child->GetType() == kGroupRadioType)
            ++count;
    }
    return count;
}

void UGroupBox::BuildFocusIndexList(std::vector<int>& list, int type)
{
    list.clear();
    for (UGraphObject* child : GroupGraphChildren(this))
    {
        // Children with a negative index are left out: indexes 7, -1 and 3 give the list 3, 7.
        if ((type < 0 || child->GetType() == type) && child->GetFocusIndex() >= 0)
            list.push_back(child->GetFocusIndex());
    }
    std::sort(list.begin(), list.end());
}

// Expects the sorted list from BuildFocusIndexList. With the list 3, 7, 9 a selected child of
// index 7 gives 2.
short UGroupBox::SelectionOf(const std::vector<int>& list, UGraphObject* selected)
{
    if (selected == nullptr)
        return -1;
    const auto found = std::find(list.begin(), list.end(), selected->GetFocusIndex());
    if (selected->GetFocusIndex() < 0 || found == list.end())
        return -1;
    return static_cast<short>(found - list.begin() + 1);
}

UGraphObject* UGroupBox::SelectedRadio()
{
    for (UGraphObject* child : GroupGraphChildren(this))
    {
        if (child->GetType() == kGroupRadioType && static_cast<URadioButton*>(child)->GetSelected())
            return child;
    }
    return nullptr;
}

short UGroupBox::GetCurSel()
{
    // Refills the member list on every call, so its contents reflect the children as of the latest
    // rebuild.
    BuildFocusIndexList(mRadioBtnChildFocusIndexList, kGroupRadioType);
    return SelectionOf(mRadioBtnChildFocusIndexList, SelectedRadio());
}

void UGroupBox::UnselectAllRadios()
{
    URadioButtonUnselectedVisitor unselect;
    // Each child's Accept chooses the visit method, so no type test or cast is needed here.
    for (UGraphObject* child : GroupGraphChildren(this))
        child->Accept(unselect);
}

void UGroupBox::FocusSelected(UGraphObject* child)
{
    UGraphObject* old = GetFocus();
    if (old == child)
        return;
    if (old != nullptr && IsFocusActive() && old->IsFocusActive())
        old->LoseFocus();
    // The child becomes the box's focus child even while the box is inactive; it then receives the
    // focus only once the box does.
    ResetFocus(child, false, false);
    if (IsFocusActive())
        child->ReceiveFocus(kGroupCaptureFocus);
}

void UGroupBox::SetCurSel(int sel)
{
    ZUF_ASSERT(sel <= GetRadioBtnNum());
    // An unchanged selection ends here and leaves the focus alone.
    if (sel > GetRadioBtnNum() || sel == GetCurSel())
        return;
    UnselectAllRadios();
    if (sel <= 0)
        return;
    BuildFocusIndexList(mRadioBtnChildFocusIndexList, kGroupRadioType);
    ZUF_ASSERT(sel<=(int)mRadioBtnChildFocusIndexList.size());
    // A radio button without a focus index is counted above but missing from the list. With three
    // buttons, one of them without an index, a sel of 3 stops here after everything has been
    // unselected.
    if (sel > static_cast<int>(mRadioBtnChildFocusIndexList.size()))
        return;
    UGraphObject* child = GetItem(mRadioBtnChildFocusIndexList[static_cast<std::size_t>(sel - 1)]);
    if (child == nullptr)
        return;
    // Focus held by another kind of child stays where it is; only the selection changes then.
    if (GetFocus() == nullptr || GetFocus()->GetType() == kGroupRadioType)
        FocusSelected(child);
    URadioButtonSelectedVisitor select;
    child->Accept(select);
}

void UGroupBox::HandleChildRequest(UChildMessage* request)
{
    if (request->Message != kGroupChildReleased)
    {
        UWidget::HandleChildRequest(request);
        return;
    }
    auto* p_sel = reinterpret_cast<UGraphObject*>(request->LParam);
    ZUF_ASSERT(p_sel);
    if (p_sel == nullptr)
        return;
    if (p_sel->GetType() != kGroupRadioType)
    {
        UWidget::HandleChildRequest(request);
        return;
    }
    auto* radio = static_cast<URadioButton*>(p_sel);
    // Releasing the selected button clears it and reports -1, without a comparison of places.
    if (m_bRadioCanBeCancelled && radio->GetSelected())
    {
        URadioButtonUnselectedVisitor unselect;
        radio->Accept(unselect);
        MailToParent(kGroupSelChanged, -1, reinterpret_cast<long long>(this));
        return;
    }
    // Read before the clearing, because the place is computed from the live flags and would be -1
    // afterwards. Releasing the button that is already selected gives equal places and no mail.
    const short before = GetCurSel();
    UnselectAllRadios();
    URadioButtonSelectedVisitor select;
    radio->Accept(select);
    const short after = GetCurSel();
    if (after != before)
        MailToParent(kGroupSelChanged, after, reinterpret_cast<long long>(this));
}

bool UGroupBox::HasNonRadioBtnFocusChild()
{
    for (UGraphObject* child : GroupGraphChildren(this))
    {
        if (child->GetType() != kGroupRadioType && child->IsFocusObj())
            return true;
    }
    return false;
}

void UGroupBox::ReceiveFocus(int type)
{
    ZUF_ASSERT(!IsFocusActive());
    UGraphObject* child = GetFocus();
    if (child != nullptr && child->IsFocusObj() && !HasNonRadioBtnFocusChild())
    {
        // The base method is not called on this path, so the box has to mark itself active before
        // passing the focus on.
        SetFocusActive(true);
        child->ReceiveFocus(type);
        return;
    }
    UWidget::ReceiveFocus(type);
}

void UGroupBox::OnReqTab(UChildMessage* request)
{
    if (HasNonRadioBtnFocusChild())
        UWidget::OnReqTab(request);
    else
        DeliverFocusForward();
}

void UGroupBox::OnReqShiftTab(UChildMessage* request)
{
    if (HasNonRadioBtnFocusChild())
        UWidget::OnReqShiftTab(request);
    else
        DeliverFocusBackward();
}

void UGroupBox::FollowFocusWithSelection(short before)
{
    UGraphObject* focus = GetFocus();
    // A negative place means nothing was selected before the arrow, and then only the focus moves.
    // Otherwise the old place is not compared, so the mail goes out even if the focus stayed on
    // the same button.
    if (before < 0 || focus == nullptr || focus->GetType() != kGroupRadioType)
        return;
    UnselectAllRadios();
    URadioButtonSelectedVisitor select;
    focus->Accept(select);
    MailToParent(kGroupSelChanged, GetCurSel(), reinterpret_cast<long long>(this));
}

void UGroupBox::OnReqDown(UChildMessage* request)
{
    const short before = GetCurSel();
    // Names the base method on purpose of its effect: the box's own OnReqTab would send the focus
    // out of a box holding only radio buttons.
    UWidget::OnReqTab(request);
    FollowFocusWithSelection(before);
}

void UGroupBox::OnReqRight(UChildMessage* request)
{
    // Goes through the virtual method, so a subclass that overrides OnReqDown changes the right
    // arrow too.
    OnReqDown(request);
}

void UGroupBox::OnReqUp(UChildMessage* request)
{
    const short before = GetCurSel();
    UWidget::OnReqShiftTab(request);
    FollowFocusWithSelection(before);
}

void UGroupBox::OnReqLeft(UChildMessage* request)
{
    OnReqUp(request);
}
