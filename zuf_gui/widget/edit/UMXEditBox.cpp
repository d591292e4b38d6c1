#include "UMXEditBox.h"

#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UID.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kNoteFocusGained = 0x1002011;
constexpr int kMailButtonClicked = 0x1002004;

int MXEditBoxOnceKey(const char* key)
{
    return UDelegateOnceValues::Instance()->LayoutInt(key);
}
} // namespace

UMXEditBox::UMXEditBox(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* factory)
    : UEditBox(parent, id, x, y, width, height, factory), mPrevious(nullptr), mNext(nullptr), mButtonsAtBottom(true)
{
    InitCtrl();
    SetTextFont("MXEditBox");
}

UMXEditBox::~UMXEditBox() = default;

void UMXEditBox::InitCtrl()
{
    const URect port = ViewPort();
    const int extra = MXEditBoxOnceKey("MXEditBoxBottomVAddMargin");
    const int unit = std::max(GetUnitIncrementY(), 1);
    if ((port.Height() - 2 * GetViewYMargin() - extra) / unit < 1)
    {
        mButtonsAtBottom = false;
        InitRightButton();
    }
    else
    {
        mButtonsAtBottom = true;
        InitBottomButton();
    }
}

void UMXEditBox::SetButtonPosition(bool bottom)
{
    if (bottom == mButtonsAtBottom)
    {
        return;
    }
    // The view is laid out anew for the buttons' room; the text is kept.
    const char* caption = UEditBox::GetCaption();
    const std::string text = caption != nullptr ? caption : "";
    mButtonsAtBottom = bottom;
    if (bottom)
    {
        InitBottomButton();
    }
    else
    {
        InitRightButton();
    }
    if (!text.empty())
    {
        UEditBox::SetCaption(text.c_str());
    }
}

void UMXEditBox::DeleteButtons()
{
    delete mPrevious;
    mPrevious = nullptr;
    delete mNext;
    mNext = nullptr;
}

UButton* UMXEditBox::MakeButton(short x, short y, short width, short height)
{
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    UButton* button = factory != nullptr ? factory->CreateButton(this, id, x, y, width, height) : nullptr;
    if (button == nullptr)
    {
        // Without a skin delegate for buttons the plain button serves.
        button = new UButton(this, id, x, y, width, height);
    }
    ids->RegisterID(id, button);
    button->SetFocusEnable(false);
    return button;
}

void UMXEditBox::AddIcons(UButton* button, bool previous, bool byPos, short left, short top)
{
    struct Icon
    {
        const char* previous;
        const char* next;
        UWidgetState state;
    };
    static const Icon icons[] = {
        {"Dialog_Icon_Previous_Normal", "Dialog_Icon_Next_Normal", STATE_NORMAL},
        {"Dialog_Icon_Previous_Normal_Press", "Dialog_Icon_Next_Normal_Press", STATE_SINK},
        {"Dialog_Icon_Previous_Invalid", "Dialog_Icon_Next_Invalid", STATE_DISABLE},
        {"Dialog_Icon_Previous_Float", "Dialog_Icon_Next_Float", STATE_FLOAT},
    };
    for (const Icon& icon : icons)
    {
        const char* name = previous ? icon.previous : icon.next;
        if (byPos)
        {
            button->AddIconByPos(name, left, top, 0, icon.state);
        }
        else
        {
            button->AddIcon(name, left, 0, icon.state);
        }
    }
}

void UMXEditBox::InitBottomButton()
{
    DeleteButtons();
    const int w = GetWidth();
    const int h = GetHeight();
    const int half = (w - 20) / 2;
    mPrevious = MakeButton(8, static_cast<short>(h - 48), static_cast<short>(half), 40);
    mNext = MakeButton(static_cast<short>(half + 12), static_cast<short>(h - 48), static_cast<short>(half), 40);
    AddIcons(mPrevious, true, false, static_cast<short>((half - 28) / 2), 0);
    AddIcons(mNext, false, false, static_cast<short>((half - 28) / 2), 0);
    ReBuildViewPort(0, MXEditBoxOnceKey("MXEditBoxBottomVAddMargin"));
    RefreshView();
}

void UMXEditBox::InitRightButton()
{
    DeleteButtons();
    const int w = GetWidth();
    const int h = GetHeight();
    const int half = (h - 20) / 2;
    mPrevious = MakeButton(static_cast<short>(w - 48), 8, 40, static_cast<short>(half));
    mNext = MakeButton(static_cast<short>(w - 48), static_cast<short>(half + 12), 40, static_cast<short>(half));
    AddIcons(mPrevious, true, true, 6, static_cast<short>((half - 40) / 2));
    AddIcons(mNext, false, true, 6, static_cast<short>((half - 40) / 2));
    ReBuildViewPort(MXEditBoxOnceKey("EditBoxRightHAddMargin"), 0);
    RefreshView();
}

void UMXEditBox::GetViewPortAddMargin(int& right, int& bottom)
{
    right = 0;
    bottom = 0;
    if (mButtonsAtBottom)
    {
        bottom = MXEditBoxOnceKey("MXEditBoxBottomVAddMargin");
    }
    else
    {
        right = MXEditBoxOnceKey("EditBoxRightHAddMargin");
    }
}

void UMXEditBox::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == kMailButtonClicked && mPrevious != nullptr && mail->ChildId == mPrevious->GetId())
    {
        DoPageUp();
        return;
    }
    if (mail->Message == kMailButtonClicked && mNext != nullptr && mail->ChildId == mNext->GetId())
    {
        DoPageDown();
        return;
    }
    UEditBox::HandleChildMessage(mail);
}

void UMXEditBox::ReceiveFocus(int type)
{
    MailToParent(kNoteFocusGained, 0, 0);
    RequestToParent(kNoteFocusGained, 0, 0);
    UEditBox::ReceiveFocus(type);
}

void UMXEditBox::ShowButton(UButton* button, bool show)
{
    if (button == nullptr || show == button->GetCanBeVisible())
    {
        return;
    }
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

void UMXEditBox::RefreshView()
{
    UEditBox::RefreshView();
    if (mPrevious == nullptr || mNext == nullptr)
    {
        return;
    }
    const bool hasText = InquireHasText();
    ShowButton(mPrevious, hasText);
    ShowButton(mNext, hasText);
    const bool up = GetUpButtonEnableState();
    const bool down = GetDownButtonEnableState();
    if (mPrevious->IsDisabled() == up)
    {
        mPrevious->SetEnable(up);
    }
    if (mNext->IsDisabled() == down)
    {
        mNext->SetEnable(down);
    }
}
