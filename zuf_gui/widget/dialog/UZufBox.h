#pragma once

#include "ZufGuiExport.h"

// The framework's boxes as requests to the common dialog creator (the
// object RudevUrudev::GetCommonDlgCreaterId names), which shows them
// modally. Main task only; other threads go through
// UDlgSelectionPromptStrategy.
class ZUF_GUI_EXPORT UZufBox
{
public:
    UZufBox() = delete;

    // True when OK was chosen.
    static bool Confirm(const char* text, const char* title, const char* okCaption, const char* cancelCaption);
    // 1 Yes, -1 No, 0 Cancel; another answer is reported and counts as
    // Cancel.
    static int ConfirmEx(const char* text, const char* title, const char* yesCaption, const char* noCaption,
                         const char* cancelCaption);
    // The boxes without an answer hand their description to the creator,
    // which frees it once the box is closed. With no creator nothing is
    // shown.
    static void Message(const char* text, const char* title);
    // Titled "Warning".
    static void Warning(const char* text);
    // The error box's own title.
    static void Error(const char* text);
};
