#pragma once

#include "UMultiButtonElem.h"
#include "ZufGuiExport.h"

// A multi-function button that executes its function when pressed. Its
// caption is the function's name; it shows the active state while the
// function is on.
class ZUF_GUI_EXPORT UCmdMultiButton : public UMultiButtonElem
{
public:
    explicit UCmdMultiButton(int funcId);
    ~UCmdMultiButton() override;

    const char* GetClassName() const override { return "UCmdMultiButton"; }
    // 117 in the normal style, 109 in any other.
    int GetType() const override { return GetMultiButtonUiStyle() != UI_STYLE_DIALOG ? 109 : 117; }
    void OnClick() override;
    // Nothing while disabled; else the function runs, then the press
    // highlight.
    void Pressed(MultiButtonDirection direction) override;
};
