#pragma once

#include "HaldenExport.h"
#include "UTouchPadShadowCustomButton.h"

// A shadow button with its caption at the top and the icons of its icon
// file under it.
class HALDEN_EXPORT UTouchPadShadowFractionCustomBtn : public UTouchPadShadowCustomButton
{
public:
    UTouchPadShadowFractionCustomBtn(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowFractionCustomBtn() override;

    // The icons "_Normal", "_Invalid", "_Focus" and "_Press" of the icon file.
    void ShowIco() override;
    using UTouchPadShadowCustomButton::SetPasteImgName;
    // A non-empty name becomes the icon file and is shown.
    void SetPasteImgName(const char* name) override;
};
