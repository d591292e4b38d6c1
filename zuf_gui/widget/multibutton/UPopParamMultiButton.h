#pragma once

#include "UParamMultiButton.h"
#include "ZufGuiExport.h"

// A parameter button whose click also asks for a pop-up of its choices.
class ZUF_GUI_EXPORT UPopParamMultiButton : public UParamMultiButton
{
public:
    // Published: show the pop-up of a function (wParam 0, lParam the
    // function id).
    static constexpr int MSG_POPUP_REQUEST = 0x10000cb;

    UPopParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId, const UParamToStr* secondToStr,
                         UCurProgressParam::ProgressType progressType, bool showCaption, bool showParam);
    ~UPopParamMultiButton() override;

    const char* GetClassName() const override { return "UPopParamMultiButton"; }
    // The parameter button's click, then the pop-up request.
    void OnClick() override;
};
