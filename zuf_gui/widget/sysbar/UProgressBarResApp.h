#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

// The claim of one job's object on the system progress bar
// ("PROGRESSBAR"), whose manager has the id ID_PROGRESSBAR_RES_MANAGER.
class ZUF_GUI_EXPORT UProgressBarResApp : public UResourceApplicant
{
public:
    static constexpr int ID_PROGRESSBAR_RES_MANAGER = 0x1001013;

    explicit UProgressBarResApp(UObject* context);
    ~UProgressBarResApp() override;
};
