#pragma once

#include "UParamMultiButton.h"
#include "ZufGuiExport.h"

// A parameter button without caption that shows its parameter's value
// alone (when the show-caption flag is set).
class ZUF_GUI_EXPORT USwitchParamMultiButton : public UParamMultiButton
{
public:
    USwitchParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId, const UParamToStr* secondToStr,
                            UCurProgressParam::ProgressType progressType, bool showCaption);
    ~USwitchParamMultiButton() override;

    const char* GetClassName() const override { return "USwitchParamMultiButton"; }
    int GetType() const override { return 118; }
};
