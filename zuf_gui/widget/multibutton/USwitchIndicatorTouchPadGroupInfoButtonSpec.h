#pragma once

#include "UMultiButtonSpec.h"
#include "UOwnedWidgetInfo.h"
#include "UParamMultiButtonInfo.h"
#include "ZufGuiExport.h"

#include <vector>

// The spec of the touch pad's group button: an expand button over copies of
// the group's records that always starts at the first member.
class ZUF_GUI_EXPORT USwitchIndicatorTouchPadGroupInfoButtonSpec : public UMultiButtonSpec
{
public:
    // The integer is not used. Null records are skipped; without records
    // the function is undefined.
    USwitchIndicatorTouchPadGroupInfoButtonSpec(const std::vector<UParamMultiButtonInfo*>& infos, int unused);
    USwitchIndicatorTouchPadGroupInfoButtonSpec(const USwitchIndicatorTouchPadGroupInfoButtonSpec&) = default;
    USwitchIndicatorTouchPadGroupInfoButtonSpec& operator=(const USwitchIndicatorTouchPadGroupInfoButtonSpec&) =
        default;
    ~USwitchIndicatorTouchPadGroupInfoButtonSpec() override;

    USwitchIndicatorTouchPadGroupInfoButtonSpec* Clone() const override;
    // An expand button; null for the undefined function.
    UMultiButtonElem* CreateMultiButtonItem() override;
    UWidgetInfo* GetInfo() const override { return mInfo.Get(); }
    void SetInfo(const UWidgetInfo* info) { mInfo.Set(info); }

    int GetCurIndex() const { return m_nCurIndex; }
    const std::vector<UParamMultiButtonInfo>& GetParamInfos() const { return mParamInfos; }

private:
    UOwnedWidgetInfo mInfo;
    int m_nCurIndex = 0;
    std::vector<UParamMultiButtonInfo> mParamInfos;
};
