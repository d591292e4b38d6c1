#pragma once

#include "ResUserInfo.h"
#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

class UQuickBarSpec;

// A component's claim on the quick bar ("QUICKBAR", manager 0x1001028):
// while it holds the bar, the bar shows the buttons of the list it
// captured with (a copy of it travels; the caller keeps its list).
class ZUF_GUI_EXPORT UQuickBarResApplicant : public UResourceApplicant
{
public:
    static constexpr int Id_QuickBarResManager = 0x1001028;

    // The integer is not used.
    UQuickBarResApplicant(UObject* owner, int unused);
    ~UQuickBarResApplicant() override;

    // A priority outside 0..4 is reported and the capture goes on. The
    // short is not used.
    ResourceCaptureResult CaptureRes(short unused, ResApplicantPRI priority, const UQuickBarSpec* list);
};
