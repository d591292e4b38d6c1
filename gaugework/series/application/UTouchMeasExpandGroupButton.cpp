/*
 * Builds a group button that contains one command button per function id and acts as their parent.
 * Releases reach the group as child messages and are turned into a single notice to the menu
 * manager carrying the group's function id. Edit mode is passed on to the inner buttons, so the
 * group and its items switch together.
 */
#include "UTouchMeasExpandGroupButton.h"

#include "UChildMessage.h"
#include "UMeasTouchSupport.h"
#include "UMessage.h"

UTouchMeasExpandGroupButton::UTouchMeasExpandGroupButton(UObject* parent, int x, int y, int width, int height,
                                                         const std::string& groupName,
                                                         const std::vector<std::string>& captions,
                                                         const std::vector<int32_t>& funcIds, int measId)
    : UMeasCmdButton(parent, x, y, width, height, measId, false, false), m_GroupName(groupName), m_vCaptions(captions),
      m_vChildFuncIds(funcIds)
{
    SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(0));
    SubscribeMessage(PUB_SELECTION);
    SubscribeMessage(MAIL_RELEASED);
    // Both layouts end at the same height: three items start at 87, 227 and 367 and end at 487,
    // while two items of 160 start at 87 and 327 and also end at 487.
    const bool b_three = m_vChildFuncIds.size() == 3;
    const int n_h = b_three ? 120 : 160;
    const int n_step = b_three ? 140 : 240;
    for (size_t i = 0; i < m_vChildFuncIds.size(); ++i)
    {
        // The item is centred across the group; a group 202 wide puts it at x = 11.
        auto* p_sub = new UMeasCmdButton(this, (width - kSubButtonWidth) / 2, kFirstSubButtonY + static_cast<int>(i) * n_step,
                                         kSubButtonWidth, n_h, m_vChildFuncIds[i], false, false);
        // There may be fewer captions than function ids; the surplus items are still created,
        // without a caption being set.
        if (i < m_vCaptions.size())
            p_sub->SetCaption(m_vCaptions[i].c_str());
        p_sub->Show();
        m_vSubButtons.push_back(p_sub);
    }
}

UTouchMeasExpandGroupButton::~UTouchMeasExpandGroupButton()
{
    UnSubscribeMessage(PUB_SELECTION);
    UnSubscribeMessage(MAIL_RELEASED);
}

UPoint UTouchMeasExpandGroupButton::GetCaptionTextPosi(int textWidth) const
{
    // Centres the text and shifts it one pixel left: width 202 with text 100 wide gives x = 50.
    // The fixed y of 28 keeps the caption's start above the first item at 87.
    return UPoint(static_cast<int16_t>((GetWidth() - textWidth) / 2 - 1), 28);
}

void UTouchMeasExpandGroupButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_RELEASED)
    {
        // The id is -1 until SetExpandGroupFuncId has been called, so set it before the group can
        // be used. A release ends here and does not reach the base handler.
        meastouch::AskObject(meastouch::kMenuManagerId, MSG_GROUP_USED, 0, m_nExpandGroupFuncId);
        return;
    }
    UTouchPadButton::HandleChildMessage(mail);
}

void UTouchMeasExpandGroupButton::HandleSyncMessage(UMessage* msg) { UMeasCmdButton::HandleSyncMessage(msg); }

void UTouchMeasExpandGroupButton::OnEnterEditMode()
{
    UMeasCmdButton::OnEnterEditMode();
    for (UMeasCmdButton* p_sub : m_vSubButtons)
        p_sub->OnEnterEditMode();
}

void UTouchMeasExpandGroupButton::OnExitEditMode()
{
    UMeasCmdButton::OnExitEditMode();
    for (UMeasCmdButton* p_sub : m_vSubButtons)
        p_sub->OnExitEditMode();
}
