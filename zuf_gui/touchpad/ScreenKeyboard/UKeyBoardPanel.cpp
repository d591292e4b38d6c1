/*
 * Builds the frame around the keyboard and turns a click on its exit button into a message to the
 * keyboard factory. The constructor sets up the mail queue before the children, and the destructor
 * deletes the button and lines it made. Clicks are told apart by the button's id.
 */
#include "UKeyBoardPanel.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UID.h"
#include "UIconLib.h"
#include "UImage.h"

namespace
{
constexpr int kMailQueueSize = 32;
constexpr short kExitX = 1462, kExitY = 2, kExitWidth = 100, kExitHeight = 80;
constexpr short kGapLineX[UKeyBoardPanel::kGapLineCount] = {260, 522, 784, 1046, 1308};
constexpr short kGapLineY = 976, kGapLineWidth = 4, kGapLineHeight = 100;
constexpr const char* kExitIcon = "Touchpanel_Icon_Exit";
} // namespace

UKeyBoardPanel::UKeyBoardPanel(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), m_pExitButton(nullptr)
{
    CreateChildMailQueue(kMailQueueSize);
    m_pExitButton = new UButton(this, UID::GetInstance()->GetNewLocalID(), kExitX, kExitY, kExitWidth, kExitHeight);
    UID::GetInstance()->RegisterID(m_pExitButton->GetId(), m_pExitButton);
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(kExitIcon), true);
    // Centres the icon: one 60 wide starts at (100 - 60) / 2 = 20. Without an icon the offset is
    // 0.
    const int left = icon != nullptr ? (kExitWidth - icon->Width()) / 2 : 0;
    m_pExitButton->AddIcon(kExitIcon, static_cast<short>(left), 0, STATE_MAX);
    m_pExitButton->SetTransparentToParent(true);
    m_pExitButton->SetForcePaintBackGround(false);
    for (short gapX : kGapLineX)
    {
        // The lines share id 0 and are not registered, as no mail is matched against them.
        auto* line = new UWidget(this, 0, gapX, kGapLineY, kGapLineWidth, kGapLineHeight);
        line->SetPasteImgName("TouchPanel_GapLine_Vertical", STATE_MAX);
        m_GapLines.push_back(line);
    }
}

UKeyBoardPanel::~UKeyBoardPanel()
{
    delete m_pExitButton;
    m_pExitButton = nullptr;
    for (UWidget* line : m_GapLines)
        delete line;
    m_GapLines.clear();
}

void UKeyBoardPanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED && m_pExitButton != nullptr &&
        mail->ChildId == m_pExitButton->GetId())
    {
        // The click ends here; all other mail, null included, goes on to UWidget.
        PostMessage(ID_KEYBOARD_FACTORY, MSG_EXIT_KEYBOARD, 0, 0);
        return;
    }
    UWidget::HandleChildMessage(mail);
}
