#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

// The claim of one object on the help bar ("HELPBAR"), whose manager has
// the id ID_HELPBAR_RES_MANAGER.
class ZUF_GUI_EXPORT UHelpBarResApp : public UResourceApplicant
{
public:
    static constexpr int ID_HELPBAR_RES_MANAGER = 0x100100E;

    explicit UHelpBarResApp(UObject* context);
    ~UHelpBarResApp() override;
};
