/*
 * Binds a menu entry to a function through the delegate: name, usability, check sign and selected
 * look are read from it by item id, and operating the entry queues that id as a UI event.
 * Refreshes come in two ways, a full re-read in OnFuncResetParam and single changes through
 * OnMenuMessage. The widget state picks the icon, which in turn affects painting, the caption's
 * room and the mail sent when the entry becomes current.
 */
#include "UMenuCmdItem.h"

#include "MenuCtrlGlyphs.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULabel.h"
#include "UMenuItemFuncDel.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UPainter.h"
#include "USinglePtn.h"
#include "UUiQueue.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <string>

using namespace UMenuMessages;

namespace
{
// wParam the current state, lParam the item id: an entry with an icon
// became or stopped being current.
constexpr int MAIL_ICON_ENTRY_CURRENT = 0x100203D;
constexpr int UI_RUN = 2;

// States without a case of their own, such as the active state of a selected entry, share the
// "Normal" icon name.
const char* CmdIconSuffix(int state)
{
    switch (state)
    {
    case UWidget::STATE_NORMAL: return "Normal";
    case UWidget::STATE_DISABLE: return "Invalid";
    case UWidget::STATE_FLOAT: return "Float";
    case UWidget::STATE_SINK: return "Normal_Press";
    default: return "Normal";
    }
}
} // namespace

UMenuCmdItem::UMenuCmdItem(UObject* parent, int id, int64_t itemId, bool withIcons, const char* iconBase,
                           UMenuItemFuncDel* funcDel)
    : UMenuItemElem(parent, id, funcDel)
{
    // The id must be set before OnFuncResetParam, which asks the delegate about this id.
    SetItemId(itemId);
    OnFuncResetParam();
    if (!withIcons)
        return;
    // A base of "Key" gives "Key_Normal", "Key_Invalid" and so on. Without icons the array keeps
    // its nulls, and every user of GetCurIcon copes with that.
    const std::string base = iconBase != nullptr ? std::string(iconBase) + "_" : "LCD_Menu_Title_Navigate_";
    for (int i = 0; i < STATE_MAX; ++i)
        mIcons[i] = UIconLib::Instance()->LoadIcon(UString((base + CmdIconSuffix(i)).c_str()), false);
}

UMenuCmdItem::UMenuCmdItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

UMenuCmdItem::~UMenuCmdItem() = default;

const UImage* UMenuCmdItem::GetIcon(int state) const
{
    return state >= 0 && state < STATE_MAX ? mIcons[state] : nullptr;
}

const UImage* UMenuCmdItem::GetCurIcon()
{
    return GetIcon(GetWidgetState());
}

// Disabled wins over selected, and selected wins over whatever the base reports, so a selected
// entry does not take the float or sink look.
UWidget::UWidgetState UMenuCmdItem::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (mSelected)
        return STATE_ACTIVE;
    return UMenuItemElem::GetWidgetState();
}

// Forwards real changes only, so a repeated refresh costs the base nothing.
void UMenuCmdItem::SetEnable(bool enable)
{
    if (enable != IsUsable())
        UMenuItemElem::SetEnable(enable);
}

void UMenuCmdItem::SetItemSelected(bool selected)
{
    if (selected == mSelected)
        return;
    mSelected = selected;
    Repaint();
}

void UMenuCmdItem::Paint(UPainter* painter)
{
    UMenuItemElem::Paint(painter);
    if (painter != nullptr)
        PaintIcon(painter);
}

void UMenuCmdItem::PaintIcon(UPainter* painter)
{
    const UImage* icon = GetCurIcon();
    if (icon == nullptr || painter == nullptr)
        return;
    // Right-aligned and vertically centred: width 200, indent 4 and a 16 by 20 icon in a height of
    // 30 give x = 180 and y = 5.
    painter->CopyPicture(GetWidth() - CaptionIndent() - icon->Width(), (GetHeight() - icon->Height()) / 2, icon, 0u);
}

int UMenuCmdItem::UserAreaWidth()
{
    int width = UMenuElement::UserAreaWidth() - GetSubMenuArrawWidth();
    // Reserves the same strip that PaintIcon draws into, so the two must change together. A 16
    // wide icon with indent 4 takes 20 from the caption.
    if (const UImage* icon = GetCurIcon())
        width -= icon->Width() + CaptionIndent();
    return width;
}

bool UMenuCmdItem::SetCurrent(bool current)
{
    // When the base returns false, no mail goes out.
    if (!UMenuItemElem::SetCurrent(current))
        return false;
    if (GetCurIcon() != nullptr)
        MailToParent(MAIL_ICON_ENTRY_CURRENT, static_cast<short>(current ? 1 : 0), GetItemId());
    return true;
}

void UMenuCmdItem::SetNeedtoRemainSpace(bool remain)
{
    if (remain != GetNeedtoRemainSpace())
        UMenuItemElem::SetNeedtoRemainSpace(remain);
    // Runs even if the flag did not change, so the sign is brought in line with the delegate on
    // each call with a valid id.
    if (HasValidId())
        UpdateCheckSign();
}

void UMenuCmdItem::UpdateCheckSign()
{
    UMenuItemFuncDel* del = GetFuncDel();
    if (del != nullptr && del->IsChecked(GetItemId()))
    {
        // Rebuilds the sign each time. For an entry without remain space this creates nothing, and
        // the show call then does nothing if no sign exists.
        CreateSinglePtn();
        ShowSinglePtn();
    }
    else
    {
        HideSinglePtn();
    }
}

void UMenuCmdItem::OnFuncResetParam()
{
    UMenuItemFuncDel* del = GetFuncDel();
    if (del == nullptr)
        return;
    const int64_t id = GetItemId();
    if (del->IsDisabled(id))
        SetEnable(false);
    UpdateCheckSign();
    SetItemSelected(!del->IsOff(id));
    SetCaption(del->GetName(id));
}

void UMenuCmdItem::CreateSinglePtn()
{
    // Leaves an existing sign untouched when the entry reserves no space for one.
    if (!GetNeedtoRemainSpace())
        return;
    // The pointer is cleared at once because the steps below may end without a new sign, and the
    // show and hide calls test it for null.
    delete m_pCheckSign;
    m_pCheckSign = nullptr;
    const int signWidth = SignWidth();
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName("LCD_Menu_Icon_Checkbox_Key") : UString();
    const UImage* image = name.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(name, true);
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Image);
    if (image != nullptr && factory != nullptr)
    {
        // The image sits at the right edge of the sign column, next to the caption: a column of 20
        // and an image of 16 give x = 4. A wider image starts at 0 instead of going negative.
        const short x = static_cast<short>(std::max(0, signWidth - image->Width()));
        const short y = static_cast<short>(std::max(0, (GetHeight() - image->Height()) / 2));
        ULabel* label = factory->CreateLabel(this, -2, x, y, static_cast<short>(image->Width()),
                                             static_cast<short>(image->Height()));
        if (label != nullptr)
            label->AddImage(name.CStr());
        m_pCheckSign = label;
        return;
    }
    // Fallback when the image or the factory is not available: a 14 by 11 tick centred in the
    // column. A column of 20 and a height of 31 give x = 3 and y = 10.
    const int x = std::max(0, (signWidth - 14) / 2);
    const int y = std::max(0, (GetHeight() - 11) / 2);
    auto* tick = new USinglePtn(this, -2, x, y, 14, 11);
    tick->LoadBitmap(Measured);
    UColorGroup* colours = RudevUrudev::GetSysColorGroup();
    tick->ChangeColor(colours != nullptr ? colours->GetSysColor("COLOR_MENU_MEASURED_SIGN") : 0u);
    m_pCheckSign = tick;
}

void UMenuCmdItem::ShowSinglePtn()
{
    if (m_pCheckSign == nullptr)
        return;
    m_pCheckSign->SetCanBeVisible(true);
    m_pCheckSign->Show();
}

void UMenuCmdItem::HideSinglePtn()
{
    if (m_pCheckSign == nullptr)
        return;
    m_pCheckSign->Hide();
    m_pCheckSign->SetCanBeVisible(false);
}

void UMenuCmdItem::OnCommand(UMenuCommandType type, int step)
{
    // CanBeToAction lets a subclass suppress the event and the log entry; the base still handles
    // the command either way.
    if (CanBeToAction())
    {
        UUiQueue::PutUi1(static_cast<int>(GetItemId()), UI_RUN, 0);
        if (UMenuItemFuncDel* del = CheckedFuncDel())
            del->Log(GetItemId());
    }
    UMenuItemElem::OnCommand(type, step);
}

void UMenuCmdItem::MouseLBUp(UMessage* msg)
{
    // A release counts as a click only if the press was on this entry.
    if (!BeMouseLBDown())
        return;
    OnCommand(MenuCommand_Mouse, 0);
    // The base clears the button (when the command left it down), repaints
    // and writes the log line.
    UMenuItemElem::MouseLBUp(msg);
}

void UMenuCmdItem::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case PUB_SELECT_STATES:
    {
        const auto* funcId = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        UMenuItemFuncDel* del = GetFuncDel();
        if (funcId != nullptr && del != nullptr && del->IsMe(GetItemId(), *funcId))
            SetItemSelected(((static_cast<uint16_t>(msg->WParam) >> 8) & 0xFF) == 0);
        return;
    }
    case PUB_CHECK_SIGN:
        if (msg->LParam != GetItemId())
            return;
        if (msg->WParam == 0)
        {
            HideSinglePtn();
            return;
        }
        // An existing sign is reused here, unlike in UpdateCheckSign. Showing the sign also drops
        // the selected look, while hiding it above leaves the selection alone.
        if (m_pCheckSign == nullptr)
            CreateSinglePtn();
        ShowSinglePtn();
        SetItemSelected(false);
        return;
    default:
        UMenuItemElem::OnMenuMessage(msg);
        return;
    }
}
