/*
 * Lays out a background strip with two buttons and turns a click on either into one mail to the
 * logical parent. The constructor makes only the mail queue and the panel image, so Init has to
 * run before there is anything to click. The child ids given to the buttons in Init are what
 * HandleChildMessage compares later. The logical parent is a separate link from the widget parent
 * and is null until it is set.
 */
#include "UTouchPadEditMaskPanel.h"

#include "HaldenLayoutKey.h"
#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UEditableTouchPadPagesPopPanel.h"
#include "UTouchPadButton.h"

#include <string>
#include <vector>

namespace
{
// Falls back to the source text when the lookup gives null. The result is copied into a string
// before the local buffer goes, so it stays valid even if the lookup returns a pointer into that
// buffer.
std::string MaskPanelText(const char* text)
{
    // The translation table is searched with a writable copy.
    std::vector<char> copy(text, text + std::char_traits<char>::length(text) + 1);
    const char* translated = NLSTranslate(copy.data());
    return translated != nullptr ? translated : text;
}

void MakeMaskButton(UObject* parent, int id, const char* stem, const char* caption)
{
    // The stem names four layout keys: "UTouchpadEdit_confirm_btn" is read as
    // "UTouchpadEdit_confirm_btn_X", "_Y", "_W" and "_H".
    const std::string key(stem);
    auto* button = new UTouchPadButton(parent, id, haldenlayout::KeyValue((key + "_X").c_str()),
                                       haldenlayout::KeyValue((key + "_Y").c_str()),
                                       haldenlayout::KeyValue((key + "_W").c_str()),
                                       haldenlayout::KeyValue((key + "_H").c_str()));
    button->SetCaption(MaskPanelText(caption).c_str());
    button->SetPasteImgName("TouchPanel_Button2_Normal", UWidget::STATE_MAX);
    button->Show();
}
} // namespace

UTouchPadEditMaskPanel::UTouchPadEditMaskPanel(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
    CreateChildMailQueue(8);
    SetPasteImgName("LCD_Menu_Title_Normal_Press", STATE_MAX);
}

UTouchPadEditMaskPanel::~UTouchPadEditMaskPanel()
{
    // The cast reads the object behind the link, so the link must be null or point to a living
    // object here. Null or another kind of parent is skipped.
    if (auto* pop = dynamic_cast<UEditableTouchPadPagesPopPanel*>(m_pLogicalParent))
        pop->ForgetEditMaskPanel(this);
}

void UTouchPadEditMaskPanel::Init()
{
    const int width = haldenlayout::KeyValue("UTouchpadEditMaskPanel_Background_Width");
    // Aligned right: with a panel 300 wide and a key value of 100, the strip starts at x 200 and
    // takes the full height.
    m_pBackground = new UColorChangableWidget(this, -1, static_cast<short>(GetWidth() - width), 0,
                                              static_cast<short>(width), GetHeight());
    m_pBackground->SetBgColor(kBackground);
    MakeMaskButton(this, ID_SAVE, "UTouchpadEdit_confirm_btn", "Save");
    MakeMaskButton(this, ID_CANCEL, "UTouchpadEdit_cancel_btn", "Cancel");
}

void UTouchPadEditMaskPanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED_ID)
    {
        // A click from another child id sends nothing and still ends here, without reaching the
        // base class.
        if (mail->ChildId == ID_SAVE)
            MailToLogicalPrent(MAIL_EDIT_CHOICE, 0, 1);
        else if (mail->ChildId == ID_CANCEL)
            MailToLogicalPrent(MAIL_EDIT_CHOICE, 0, 0);
        return;
    }
    UWidget::HandleChildMessage(mail);
}
