#include "UButtonGroupBox.h"

#include "UChildMessage.h"
#include "UException.h"
#include "USelectableButton.h"
#include "USelectableButtonSelectedVisitor.h"
#include "USelectableButtonUnselectedVisitor.h"

namespace
{
// A child reports its left-button release.
constexpr int kButtonGroupChildReleased = 0x1002053;
// The mail to the parent when the selection changes.
constexpr int kButtonGroupSelChanged = 0x1002098;
constexpr int kButtonGroupSelectableType = 128;

// The graphic children of an object, first to last.
std::vector<UGraphObject*> ButtonGroupChildren(UObject* box)
{
    std::vector<UGraphObject*> children;
    box->ForEach(
        [](UObjectData* child, void* data) {
            auto* object = static_cast<UObject*>(child);
            if (object->IsGraphObject())
                static_cast<std::vector<UGraphObject*>*>(data)->push_back(static_cast<UGraphObject*>(object));
        },
        &children);
    return children;
}

USelectableButton* AsSelectable(UGraphObject* child)
{
    return child != nullptr && child->GetType() == kButtonGroupSelectableType ? static_cast<USelectableButton*>(child)
                                                                              : nullptr;
}
} // namespace

UButtonGroupBox::UButtonGroupBox(UObject* parent, int id, short x, short y, short width, short height,
                                 UCtrlAbstractFactory* factory)
    : UGroupBox(parent, id, x, y, width, height, factory), m_bMustSelectOne(true)
{
}

UButtonGroupBox::~UButtonGroupBox() = default;

int UButtonGroupBox::GetBtnNum()
{
    return static_cast<int>(ButtonGroupChildren(this).size());
}

UGraphObject* UButtonGroupBox::SelectedButton()
{
    for (UGraphObject* child : ButtonGroupChildren(this))
    {
        if (USelectableButton* button = AsSelectable(child); button != nullptr && button->GetSelected())
            return child;
    }
    return nullptr;
}

short UButtonGroupBox::GetCurSel()
{
    BuildFocusIndexList(mSelectableBtnChildFocusIndexList, -1);
    return SelectionOf(mSelectableBtnChildFocusIndexList, SelectedButton());
}

void UButtonGroupBox::UnselectAllButtons()
{
    USelectableButtonUnselectedVisitor unselect;
    for (UGraphObject* child : ButtonGroupChildren(this))
        child->Accept(unselect);
}

void UButtonGroupBox::SetCurSel(int sel)
{
    ZUF_ASSERT(sel <= GetBtnNum());
    if (sel > GetBtnNum() || sel == GetCurSel())
        return;
    UnselectAllButtons();
    if (sel <= 0)
        return;
    BuildFocusIndexList(mSelectableBtnChildFocusIndexList, -1);
    ZUF_ASSERT(sel<=(int)mSelectableBtnChildFocusIndexList.size());
    if (sel > static_cast<int>(mSelectableBtnChildFocusIndexList.size()))
        return;
    UGraphObject* child = GetItem(mSelectableBtnChildFocusIndexList[static_cast<std::size_t>(sel - 1)]);
    if (child == nullptr)
        return;
    FocusSelected(child);
    USelectableButtonSelectedVisitor select;
    child->Accept(select);
}

void UButtonGroupBox::HandleChildRequest(UChildMessage* request)
{
    if (request->Message != kButtonGroupChildReleased)
    {
        UGroupBox::HandleChildRequest(request);
        return;
    }
    auto* p_sel = reinterpret_cast<UGraphObject*>(request->LParam);
    ZUF_ASSERT(p_sel);
    // Only selectable buttons count: another child's flags mean nothing here.
    USelectableButton* clicked = AsSelectable(p_sel);
    if (clicked == nullptr)
        return;
    const short before = GetCurSel();
    const bool wasSelected = clicked->GetSelected();
    UnselectAllButtons();
    if (!m_bMustSelectOne && wasSelected)
        return;
    USelectableButtonSelectedVisitor select;
    clicked->Accept(select);
    const short after = GetCurSel();
    if (after != before)
        MailToParent(kButtonGroupSelChanged, after, reinterpret_cast<long long>(this));
}
