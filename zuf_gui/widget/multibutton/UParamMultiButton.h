#pragma once

#include "UMultiButtonElem.h"
#include "ZufGuiExport.h"

// A multi-function button showing a parameter: whether its caption and its
// value are shown and whether it is drawn rotated.
class ZUF_GUI_EXPORT UParamMultiButton : public UMultiButtonElem
{
public:
    UParamMultiButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UParamMultiButton() override;

    const char* GetClassName() const override { return "UParamMultiButton"; }

    bool IsShowCaption() const { return mShowCaption; }
    void SetShowCaption(bool show) { mShowCaption = show; }
    bool IsShowParam() const { return mShowParam; }
    void SetShowParam(bool show) { mShowParam = show; }
    bool IsRotate() const { return mRotate; }
    void SetRotate(bool rotate) { mRotate = rotate; }

private:
    bool mShowCaption = true;
    bool mShowParam = true;
    bool mRotate = false;
};
