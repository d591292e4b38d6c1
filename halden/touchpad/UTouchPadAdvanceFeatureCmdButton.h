#pragma once

#include "HaldenExport.h"
#include "UCmdTouchPadButton.h"

// A command button whose text stands at the top under the style "3D/4D".
class HALDEN_EXPORT UTouchPadAdvanceFeatureCmdButton : public UCmdTouchPadButton
{
public:
    static constexpr int kType = 179;

    UTouchPadAdvanceFeatureCmdButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    void InitParam() override;
    void SetAppUiStyle(const std::string& style) override;

private:
    void AlignForStyle();
};
