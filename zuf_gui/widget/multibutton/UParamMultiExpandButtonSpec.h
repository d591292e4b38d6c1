#pragma once

#include "UParamMultiButtonSpec.h"
#include "ZufGuiExport.h"

// The spec of a parameter button whose click also asks for a pop-up. It
// has no clone of its own: its clone is a plain parameter spec with the
// same values.
class ZUF_GUI_EXPORT UParamMultiExpandButtonSpec : public UParamMultiButtonSpec
{
public:
    UParamMultiExpandButtonSpec(int32_t funcId, const UParamToStr* paramToStr,
                                UCurProgressParam::ProgressType progressType, int32_t clickFuncId,
                                const UParamToStr* secondToStr, bool showCaption, bool showParam);
    UParamMultiExpandButtonSpec(const UParamMultiExpandButtonSpec&) = default;
    UParamMultiExpandButtonSpec& operator=(const UParamMultiExpandButtonSpec&) = default;
    ~UParamMultiExpandButtonSpec() override;

    // A pop-up parameter button with the button's own display defaults;
    // null for a substitute or the undefined function.
    UMultiButtonElem* CreateMultiButtonItem() override;
};
