/*
 * Adds to the system tool bar a list of extra descriptions that are shown in a separate panel. An
 * add message goes one of three ways: the warning function becomes a button of its own outside the
 * bar, an expand description is cloned into mExpandSpecs, and anything else goes to USysToolBar.
 * The bar owns the clones and hands them to the panel in LayoutPanel. When the panel reports that
 * it was shown or hidden, the bar starts or stops listening for outside actions, which close the
 * panel.
 */
#include "UExpandSysToolBar.h"

#include "RudevUrudev.h"
#include "UAbstractAnimationWidgetItem.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UExpandSysToolBarListPanel.h"
#include "UFuncToolButtonSpec.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UToolButton.h"
#include "UToolButtonSpec.h"
#include "UToolbarLayout.h"
#include "UTopmostLayer.h"

#include <cstdint>

namespace
{
int FuncIdOf(const UToolButtonSpec* spec)
{
    const auto* func = dynamic_cast<const UFuncToolButtonSpec*>(spec);
    // -10 stands for null or for a description without a function id. Such descriptions compare as
    // equal, so InsertExpandButton keeps at most one of them.
    return func != nullptr ? func->GetFuncId() : -10;
}

template <class T>
T* FromParam(long long lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}
} // namespace

UExpandSysToolBar::UExpandSysToolBar(UObject* parent, int id, short x, short y, short width, short height,
                                     short btnWidth, short btnHeight, short hMargin, short vMargin)
    : USysToolBar(parent, id, x, y, width, height, btnWidth, btnHeight, hMargin, vMargin)
{
    CreateChildMailQueue(8);
    SetPasteImgName(ImageOfKey("ExpandSysToolBarPanel_backgroud_Key").CStr(), STATE_MAX);
    SetTransparentToParent(false);
    SetTransparent(false);
    // The panel's parent is the topmost layer, not this bar; the logical parent id set below ties
    // it to the bar.
    m_pExpandPanel = new UExpandSysToolBarListPanel(RudevUrudev::GetTopmostLayer(), 0, 490, 40, 274, 333);
    m_pExpandPanel->SetPasteImgName(ImageOfKey("ToolBarExpandListPanel_backgroud_Key").CStr(), STATE_MAX);
    m_pExpandPanel->LayoutEntries(mExpandSpecs);
    m_pExpandPanel->SetCanBeVisible(false);
    m_pExpandPanel->Hide();
    m_pExpandPanel->SetLogicalParentId(id);
    mReservedFlag = true;
}

UExpandSysToolBar::~UExpandSysToolBar()
{
    for (UToolButtonSpec* spec : mExpandSpecs)
        delete spec;
    mExpandSpecs.clear();
    DestroyPopButton();
}

UToolButton* UExpandSysToolBar::CreateButton(UToolButtonSpec* spec)
{
    // Set before the base class builds the button from the description.
    spec->SetCanBeExpand(true);
    return USysToolBar::CreateButton(spec);
}

bool UExpandSysToolBar::InsertButton(UToolButton* button, int index)
{
    // Buttons of these two types are kept out of the bar; false tells the caller that the button
    // wasn't taken.
    if (button != nullptr && (button->GetType() == 44 || button->GetType() == 45))
        return false;
    return USysToolBar::InsertButton(button, index);
}

void UExpandSysToolBar::OnMsgAddButton(UMessage* msg)
{
    auto* spec = FromParam<UToolButtonSpec>(msg->LParam);
    if (spec != nullptr && spec->GetType() == SPEC_FUNC_TOOL_BUTTON && FuncIdOf(spec) == mWarnFuncId)
    {
        // Only one warning button exists at a time; a further add message finds it by its id and
        // stops here.
        if (IsObjectExistent(Id_WarnButton))
            return;
        UToolButton* warn = spec->CreateCompatibleButton(35, 35);
        warn->ResetId(Id_WarnButton);
        // Makes the button a sibling of the bar rather than one of its buttons, so its place is
        // set here from the layout file.
        warn->ResetParent(dynamic_cast<UObject*>(Parent()));
        warn->SetPosi(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("SYSTOOLBAR_WARNBTN_X")),
                      static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("SYSTOOLBAR_WARNBTN_Y")));
        warn->Show();
        return;
    }
    if (spec != nullptr && spec->GetType() == SPEC_EXPAND_BUTTON)
    {
        InsertExpandButton(spec, msg->WParam);
        return;
    }
    USysToolBar::OnMsgAddButton(msg);
}

void UExpandSysToolBar::OnMsgRemoveButton(UMessage* msg)
{
    if (msg->LParam == mWarnFuncId)
        delete GetDestObj(Id_WarnButton);
    USysToolBar::OnMsgRemoveButton(msg);
}

void UExpandSysToolBar::InsertExpandButton(UToolButtonSpec* spec, int index)
{
    const int funcId = FuncIdOf(spec);
    for (const UToolButtonSpec* entry : mExpandSpecs)
    {
        // A function already in the list is ignored, and the existing entry keeps its place.
        if (FuncIdOf(entry) == funcId)
            return;
    }
    auto* copy = static_cast<UToolButtonSpec*>(spec->Clone());
    // The index counts from 1. With 3 entries, 1 inserts at the front and 3 before the last, while
    // 0, a negative index or 4 and above append. The panel isn't laid out here, as Expand does
    // that before it shows the panel.
    if (index > 0 && index - 1 < static_cast<int>(mExpandSpecs.size()))
        mExpandSpecs.insert(mExpandSpecs.begin() + (index - 1), copy);
    else
        mExpandSpecs.push_back(copy);
}

UToolButtonSpec* UExpandSysToolBar::GetExpandButton(int index) const
{
    const int size = static_cast<int>(mExpandSpecs.size());
    ZUF_ASSERT(0<=index && index<size);
    if (index < 0 || index >= size)
        return nullptr;
    // The description stays owned by the bar, and the pointer is valid only until its entry is
    // removed.
    return mExpandSpecs[static_cast<size_t>(index)];
}

bool UExpandSysToolBar::IsExpanded() const
{
    return m_pExpandPanel != nullptr && m_pExpandPanel->IsShown();
}

void UExpandSysToolBar::LayoutPanel()
{
    if (m_pExpandPanel != nullptr)
        m_pExpandPanel->LayoutEntries(mExpandSpecs);
}

void UExpandSysToolBar::Expand()
{
    ZUF_ASSERT(m_pExpandPanel);
    if (m_pExpandPanel == nullptr)
        return;
    // Works as a toggle. Before showing, the panel is laid out again, so entries added since the
    // last time appear.
    if (m_pExpandPanel->IsShown())
    {
        m_pExpandPanel->GetAnimItem()->HideAnimationWidget();
    }
    else
    {
        LayoutPanel();
        if (!m_pExpandPanel->IsShown())
            m_pExpandPanel->GetAnimItem()->ShowAnimationWidget();
    }
    Repaint();
}

void UExpandSysToolBar::ExpandForTouchpad()
{
    // Sorts the bar's own list in place, so the single row below follows the sorted order.
    UToolbarLayout::GetInstance()->SortBarButtons(Buttons());
    LayoutSingleRow(5, "Page System Tool Buttons");
}

void UExpandSysToolBar::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_REMOVE_TOOLBUTTON:
        for (auto it = mExpandSpecs.begin(); it != mExpandSpecs.end(); ++it)
        {
            if (FuncIdOf(*it) == msg->LParam)
            {
                // The panel was handed this entry, so it's laid out again once the entry is gone.
                // The loop must stop here because erase invalidates the iterator, and
                // InsertExpandButton's duplicate check leaves no second match.
                delete *it;
                mExpandSpecs.erase(it);
                LayoutPanel();
                break;
            }
        }
        // Passed on even after a match, since the bar itself may hold a button for the same
        // function.
        USysToolBar::HandleSyncMessage(msg);
        return;
    case MSG_EXPAND: Expand(); return;
    case MSG_OUTSIDE_ACTION: {
        ZUF_ASSERT(m_pExpandPanel);
        if (m_pExpandPanel == nullptr || !m_pExpandPanel->IsShown())
            return;
        const auto* sender = dynamic_cast<const UObject*>(msg->Sender);
        const UObjectData* senderParent = sender != nullptr ? sender->Parent() : nullptr;
        // Only the bar, the panel and their direct children count as inside. A deeper descendant,
        // or a sender that isn't a UObject, counts as outside.
        const bool inside = sender == this || sender == m_pExpandPanel || senderParent == this ||
                            senderParent == m_pExpandPanel;
        if (!inside)
            Expand();
        return;
    }
    default: USysToolBar::HandleSyncMessage(msg); return;
    }
}

void UExpandSysToolBar::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message != UExpandSysToolBarBasePanel::MAIL_PANEL_SHOWN)
        return;
    Repaint();
    // Follows the panel's state at the time of the mail, so the bar gets outside actions only
    // while there is a panel to close.
    if (IsExpanded())
        SubscribeMessage(MSG_OUTSIDE_ACTION);
    else
        UnSubscribeMessage(MSG_OUTSIDE_ACTION);
}
