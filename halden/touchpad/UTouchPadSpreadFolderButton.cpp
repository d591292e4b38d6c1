/*
 * Draws the landscape button with folder icons and places a parameter text, a sub-title and a
 * caption text, each centred across the width. A release toggles the inherited box, and a
 * broadcast click elsewhere closes it; either way the owner is told, with 0 for opened and 1 for
 * closed. The inherited OpenContainer and CloseContainer also switch the click subscription, so
 * the broadcast is listened to only while the box is open.
 */
#include "UTouchPadSpreadFolderButton.h"

#include "HaldenLayoutKey.h"
#include "UChildObjectFinder.h"
#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UTouchPadLandscapeBox.h"

#include <vector>

UTouchPadSpreadFolderButton::UTouchPadSpreadFolderButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadSpreadLandscapeButton(parent, id, x, y, width, height)
{
    AddIconByPos("TouchPanel_3DButton1_Normal", 0, 0, 0, STATE_MAX);
    AddIconByPos("TouchPanel_3DButton1_Normal_Press", 0, 0, 0, STATE_SINK);
    AddIconByPos("TouchPanel_3DButton1_Invalid", 0, 0, 0, STATE_DISABLE);
    AddIconByPos("TouchPanel_3DButton1_Activated_Press", 0, 0, 0, STATE_SINK_SELECTED);
    AddIconByPos("TouchPanel_3DButton1_Activated", 0, 0, 0, STATE_SELECTED);
    SetTransparentToParent(true);
    SetForcePaintBackGround(false);
    SetTextFont("UTouchPadSpreadFolderButton");
    InstallParamFont("UTouchPadSpreadFolderButtonParam");
    // The base constructor has already made the triangle; the base code tests the pointer before
    // use, so it can be removed here.
    DeleteTriangle();
}

UTouchPadSpreadFolderButton::~UTouchPadSpreadFolderButton() = default;

void UTouchPadSpreadFolderButton::InitChildParam(std::vector<UNewWidgetInfo>& children,
                                                 UWidgetInfoPreprocessToolBase* tool)
{
    UTouchPadSpreadLandscapeButton::InitChildParam(children, tool);
    const std::string sub = AskText(-3);
    // Blank answers are not stored, because GetTextPosi moves the text down for any non-empty
    // sub-title.
    if (sub.find_first_not_of(" \t\r\n") != std::string::npos)
        m_SubTitle = sub;
}

void UTouchPadSpreadFolderButton::MouseLBUp(UMessage* msg)
{
    if (!IsMouseLBPressed())
        return;
    // Without a box the owner hears nothing, unlike with the landscape button, which posts on each
    // release.
    if (GetBox() != nullptr)
    {
        long long notice = 0;
        if (IsBoxOpen())
        {
            CloseContainer();
            notice = 1;
        }
        else
        {
            OpenContainer();
        }
        PostToOwner(notice);
    }
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UTouchPadSpreadFolderButton::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == PUB_ANY_CLICK)
    {
        OnAllMouseClickOperete(msg);
        return;
    }
    UParamTouchPadButton::HandleSyncMessage(msg);
}

void UTouchPadSpreadFolderButton::OnAllMouseClickOperete(UMessage* msg)
{
    UTouchPadLandscapeBox* box = GetBox();
    if (msg == nullptr || box == nullptr || !IsBoxOpen())
        return;
    // The cast gives null for a sender that is no graph object, and the box then stays open.
    auto* clicked = dynamic_cast<UGraphObject*>(static_cast<UObject*>(msg->Sender));
    if (clicked == nullptr || clicked->GetScreen() != GetScreen() || clicked->GetId() == kTouchScreenId)
        return;
    UChildObjectFinder finder;
    // The button itself belongs to the set: its own release already toggles the box in MouseLBUp,
    // and closing here too would handle one tap twice.
    finder.AddHandleObject(this);
    std::vector<UObject*> own;
    box->AddHandleObject(own);
    for (UObject* object : own)
        finder.AddHandleObject(object);
    if (finder.FindTargetObject(clicked))
        return;
    CloseContainer();
    PostToOwner(1);
}

const char* UTouchPadSpreadFolderButton::GetSubTitleStr()
{
    return m_SubTitle.c_str();
}

int UTouchPadSpreadFolderButton::TextOffsetFor(int textWidth) const
{
    // A text exactly as wide as the button counts as fitting and takes the second key.
    return textWidth > GetWidth() ? haldenlayout::KeyValueOr("UTouchPadSpreadFolderButton_Text_Offset_Y", 48)
                                  : haldenlayout::KeyValueOr("UTouchPadSpreadFolderButton_Text_Offset_Y2", 66);
}

UPoint UTouchPadSpreadFolderButton::GetSubTitlePosi()
{
    const int w = TextWidth(GetTextFont(), m_SubTitle.c_str());
    // Sub-title and text are each measured by their own width. When both fit and the defaults 66
    // apply, the sub-title stands at y 56 and the text at 76; a sub-title too wide for the button
    // moves up to 38.
    return UPoint(static_cast<short>((GetWidth() - w) / 2), static_cast<short>(TextOffsetFor(w) - 10));
}

UPoint UTouchPadSpreadFolderButton::GetTextPosi(const UString& text)
{
    const int w = TextWidth(GetTextFont(), text.CStr());
    const int y = TextOffsetFor(w) + (m_SubTitle.empty() ? 0 : 10);
    return UPoint(static_cast<short>((GetWidth() - w) / 2), static_cast<short>(y));
}

UPoint UTouchPadSpreadFolderButton::GetParamStrPosi()
{
    const int x = (GetWidth() - TextWidth(GetParamFont(), GetParamStr())) / 2;
    return UPoint(static_cast<short>(x),
                  static_cast<short>(haldenlayout::KeyValueOr("UTouchPadSpreadFolderButton_Param_Offset_Y", 20)));
}
