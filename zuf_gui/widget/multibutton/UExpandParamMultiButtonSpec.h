#pragma once

#include "UMultiButtonSpec.h"
#include "UOwnedWidgetInfo.h"
#include "UParamMultiButtonInfo.h"
#include "ZufGuiExport.h"

#include <vector>

// The spec of an expand button over a group of parameters: copies of the
// group's records, the member shown first and an optional widget
// description it owns. The function id is that of the member shown first.
class ZUF_GUI_EXPORT UExpandParamMultiButtonSpec : public UMultiButtonSpec
{
public:
    // An index outside the records is reported; the spec then keeps the
    // undefined function and makes no button. Null records are skipped.
    UExpandParamMultiButtonSpec(const std::vector<UParamMultiButtonInfo*>& infos, int curIndex);
    UExpandParamMultiButtonSpec(const UExpandParamMultiButtonSpec&) = default;
    UExpandParamMultiButtonSpec& operator=(const UExpandParamMultiButtonSpec&) = default;
    ~UExpandParamMultiButtonSpec() override;

    UExpandParamMultiButtonSpec* Clone() const override;
    // An expand button over a copy of the records; null for the undefined
    // function.
    UMultiButtonElem* CreateMultiButtonItem() override;
    UWidgetInfo* GetInfo() const override { return mInfo.Get(); }
    // Keeps a clone; the description already held stays.
    void SetInfo(const UWidgetInfo* info) { mInfo.Set(info); }

    int GetCurIndex() const { return m_nCurIndex; }
    const std::vector<UParamMultiButtonInfo>& GetParamInfos() const { return mParamInfos; }

    // Copies of the records that are not null, in order.
    static std::vector<UParamMultiButtonInfo> CopyInfos(const std::vector<UParamMultiButtonInfo*>& infos);
    // An expand button over the records, shown at the index, with the
    // display type; null for the undefined function.
    static UMultiButtonElem* CreateExpandButton(const UMultiButtonSpec& spec,
                                                const std::vector<UParamMultiButtonInfo>& infos, int curIndex);

private:
    UOwnedWidgetInfo mInfo;
    int m_nCurIndex;
    std::vector<UParamMultiButtonInfo> mParamInfos;
};
