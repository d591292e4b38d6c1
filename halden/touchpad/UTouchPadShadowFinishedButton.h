#pragma once

#include "HaldenExport.h"
#include "UTouchPadShadowCustomButton.h"

// The shadow panel's "finished" button: white caption at the bottom and
// its picture as one icon.
class HALDEN_EXPORT UTouchPadShadowFinishedButton : public UTouchPadShadowCustomButton
{
public:
    UTouchPadShadowFinishedButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowFinishedButton() override;

    unsigned GetFontColor(UWidgetState state) const override;
    using UTouchPadShadowCustomButton::SetPasteImgName;
    // A non-empty name becomes the icon file and the normal icon itself.
    void SetPasteImgName(const char* name) override;
};
