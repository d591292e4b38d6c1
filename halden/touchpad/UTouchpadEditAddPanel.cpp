/*
 * Builds a paged grid of numbered buttons with a cancel button on the second screen and turns
 * their clicks into mails to the logical parent. Init has to run first: it creates the mail queue,
 * moves the panel to the topmost layer and fills m_vButtons, which GetButton and SetButton index.
 * A button's id carries its index, and HandleChildMessage works the index out again from the id.
 */
#include "UTouchpadEditAddPanel.h"

#include "HaldenLayoutKey.h"
#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UTouchPadButton.h"
#include "UTouchPadEditAddButtonUIDel.h"
#include "UTouchPadPagesPanel.h"

#include <string>
#include <vector>

UTouchpadEditAddPanel::UTouchpadEditAddPanel(UObject* parent, int id, short x, short y, short width, short height)
    : UNChoose1PopPanelWithTools(parent, id, x, y, width, height)
{
}

UTouchpadEditAddPanel::~UTouchpadEditAddPanel() = default;

int UTouchpadEditAddPanel::GetPanelHeight()
{
    return haldenlayout::KeyValue("UTouchpadEditAddPanel_Panel_Height");
}

void UTouchpadEditAddPanel::Init(UGraphObject*, int count)
{
    // A negative count is reported and then treated as 0, which leaves a panel with only the
    // cancel button.
    if (count < 0)
    {
        UException::Assert("size >= 0", "", __FILE__, __LINE__);
        count = 0;
    }
    CreateChildMailQueue(32);
    UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    UGraphObject* layer = second != nullptr ? second->GetLayer(Layer_Topmost) : nullptr;
    if (layer == nullptr)
        UException::Assert("parent", "", __FILE__, __LINE__);
    else
        ResetParent(layer);
    SetPosi(static_cast<short>(haldenlayout::KeyValue("UTouchpadEditMaskPanel_X")),
            static_cast<short>(haldenlayout::KeyValue("UTouchpadEditMaskPanel_Y")));
    SetTransparentToParent(false);

    const int rows = haldenlayout::KeyValue("UTouchpadEditAddPanel_Row");
    const int columns = haldenlayout::KeyValue("UTouchpadEditAddPanel_Col");
    const int buttonW = haldenlayout::KeyValue("UTouchpadEditAddPanel_Btn_W");
    const int buttonH = haldenlayout::KeyValue("UTouchpadEditAddPanel_Btn_H");
    const int distW = haldenlayout::KeyValue("UTouchpadEditAddPanel_Dist_W");
    const int distH = haldenlayout::KeyValue("UTouchpadEditAddPanel_Dist_H");
    const int bar = haldenlayout::KeyValue("UTouchpadEditAddPanel_Tool_Bar_Height");
    const int height = GetPanelHeight();
    auto* pages = new UTouchPadPagesPanel(this, 0, 0, static_cast<short>(bar), GetWidth(),
                                          static_cast<short>(height - bar));
    pages->Show();
    const int perPage = rows * columns;
    // Rounds up: 3 rows of 4 make 12 per page, so 25 buttons need 2 + 1 = 3 pages. A layout with
    // zero rows or columns gives no pages and avoids a division by zero.
    const int pageCount = perPage > 0 ? count / perPage + (count % perPage != 0 ? 1 : 0) : 0;
    int i = 0;
    for (int p = 0; p < pageCount; ++p)
    {
        auto* page = new UWidget(pages, 0, 0, 0, GetWidth(), static_cast<short>(height));
        for (int r = 0; r < rows; ++r)
        {
            for (int c = 0; c < columns; ++c, ++i)
            {
                // Cells past the last button stay empty; i still runs on, but page creation
                // depends on p alone.
                if (i >= count)
                    continue;
                // The id offset equals the button's place in m_vButtons. Offsets have to stay
                // below 0x900 (2304), where kNumberedIdBase begins and clicks are reported
                // differently.
                auto* button = new UTouchPadButton(page, kItemIdBase + i, c * (buttonW + distW) + 10,
                                                   5 + r * (buttonH + distH), buttonW, buttonH);
                button->SetUserDefUIDelegate(new UTouchPadEditAddButtonUIDel);
                button->Show();
                m_vButtons.push_back(button);
            }
        }
        pages->AddPage(page);
    }
    auto* cancel = new UTouchPadButton(this, ID_CANCEL, haldenlayout::KeyValue("UTouchPadEditAddPanelCancelBtnInfo_X"),
                                       haldenlayout::KeyValue("UTouchPadEditAddPanelCancelBtnInfo_Y"),
                                       haldenlayout::KeyValue("UTouchPadEditAddPanelCancelBtnInfo_W"),
                                       haldenlayout::KeyValue("UTouchPadEditAddPanelCancelBtnInfo_H"));
    std::vector<char> text{'C', 'a', 'n', 'c', 'e', 'l', '\0'};
    const char* translated = NLSTranslate(text.data());
    cancel->SetCaption(translated != nullptr ? translated : "Cancel");
    cancel->Show();
}

// A bad index is reported here, so GetButton only has to return null and SetButton only has to
// leave the list alone.
bool UTouchpadEditAddPanel::ValidIndex(int index) const
{
    if (index >= 0 && index < static_cast<int>(m_vButtons.size()))
        return true;
    UException::Assert("index >= 0 && index < size", "", __FILE__, __LINE__);
    return false;
}

UTouchPadButton* UTouchpadEditAddPanel::GetButton(int index)
{
    return ValidIndex(index) ? m_vButtons[static_cast<size_t>(index)] : nullptr;
}

void UTouchpadEditAddPanel::SetButton(int index, UTouchPadButton* button)
{
    if (!ValidIndex(index))
        return;
    // The old button is destroyed, so pointers to it from GetButton become invalid. The new one
    // keeps its own id, and that id, not the index, decides what a click reports.
    delete m_vButtons[static_cast<size_t>(index)];
    m_vButtons[static_cast<size_t>(index)] = button;
}

void UTouchpadEditAddPanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
        return;
    switch (mail->Message)
    {
    case MAIL_BUTTON_CLICKED:
        // Cancel is tested first because its id lies above kNumberedIdBase and would otherwise
        // count as numbered. Id 0x8003 reports MAIL_CHOSEN with 3, and id 0x8902 reports
        // MAIL_NUMBERED with 2.
        if (mail->ChildId == ID_CANCEL)
            MailToLogicalPrent(MAIL_CHOSEN, -1);
        else if (mail->ChildId < kNumberedIdBase)
            MailToLogicalPrent(MAIL_CHOSEN, mail->ChildId - kItemIdBase);
        else
            MailToLogicalPrent(MAIL_NUMBERED, mail->ChildId - kNumberedIdBase);
        return;
    case MAIL_EDIT_CHOICE:
        MailToLogicalPrent(MAIL_NUMBERED, mail->ChildId - kNumberedIdBase);
        return;
    case MAIL_NUMBERED:
        // Here the index comes from the mail's LParam, not from the child's id, and WParam is
        // passed along.
        MailToLogicalPrent(MAIL_NUMBERED, mail->LParam, mail->WParam);
        return;
    case MAIL_CANCEL:
        // Swallowed: neither the base class nor the logical parent gets this mail.
        return;
    default:
        UNChoose1PopPanelWithTools::HandleChildMessage(mail);
    }
}
