#pragma once

#include "UParamMultiButtonSpec.h"
#include "ZufGuiExport.h"

// The spec of a switch button: a parameter button without caption that
// always shows its value.
class ZUF_GUI_EXPORT USwitchParamMultiButtonSpec : public UParamMultiButtonSpec
{
public:
    USwitchParamMultiButtonSpec(int32_t funcId, const UParamToStr* paramToStr,
                                UCurProgressParam::ProgressType progressType, int32_t clickFuncId,
                                const UParamToStr* secondToStr, bool showCaption);
    USwitchParamMultiButtonSpec(const USwitchParamMultiButtonSpec&) = default;
    USwitchParamMultiButtonSpec& operator=(const USwitchParamMultiButtonSpec&) = default;
    ~USwitchParamMultiButtonSpec() override;

    USwitchParamMultiButtonSpec* Clone() const override;
    // A switch button, substitute or not and whatever the function id.
    UMultiButtonElem* CreateMultiButtonItem() override;
};
