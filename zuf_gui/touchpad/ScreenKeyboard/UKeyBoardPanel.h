#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UButton;

// The panel that frames the factory's keyboard: an exit button, which asks
// the keyboard factory to close the keyboard, and five vertical gap lines
// between the footer buttons.
class ZUF_GUI_EXPORT UKeyBoardPanel : public UWidget
{
public:
    static constexpr int ID_KEYBOARD_FACTORY = 0x1001050;
    static constexpr int MSG_EXIT_KEYBOARD = 0x1001190;
    static constexpr int MAIL_BUTTON_CLICKED = 0x1002004;
    static constexpr int kGapLineCount = 5;

    UKeyBoardPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UKeyBoardPanel() override;
    UKeyBoardPanel(const UKeyBoardPanel&) = delete;
    UKeyBoardPanel& operator=(const UKeyBoardPanel&) = delete;

    void HandleChildMessage(UChildMessage* mail) override;

    UButton* GetExitButton() const { return m_pExitButton; }
    const std::vector<UWidget*>& GetGapLines() const { return m_GapLines; }

private:
    UButton* m_pExitButton;
    std::vector<UWidget*> m_GapLines;
};
