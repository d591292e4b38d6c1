#pragma once

#include "ZufGuiExport.h"

class UObject;

// The two calls through which any object asks the help bar to show a help
// text or to withdraw it. The help-bar resource manager decides whose text
// is shown.
class ZUF_GUI_EXPORT UHelpApplicant
{
public:
    static constexpr int ID_HELPBAR_RES_MANAGER = 0x100100E;
    static constexpr int MSG_APPLY_HELP = 0x1001015;
    static constexpr int MSG_RELEASE_HELP = 0x1001016;

    // The sender asks for the text (null asks with 0); the text must stay
    // valid until the help bar has taken it. A null sender is reported and
    // sends nothing.
    static void ApplyHelp(UObject* sender, const char* text);
    static void ReleaseHelp(UObject* sender);
};
