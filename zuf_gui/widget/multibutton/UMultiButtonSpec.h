#pragma once

#include "UAbstractMultiButtonSpec.h"
#include "UMultiButtonElem.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UWidgetInfo;

// The spec of one button: its function and its display type.
class ZUF_GUI_EXPORT UMultiButtonSpec : public UAbstractMultiButtonSpec
{
public:
    explicit UMultiButtonSpec(int32_t funcId);
    UMultiButtonSpec(const UMultiButtonSpec&) = default;
    UMultiButtonSpec& operator=(const UMultiButtonSpec&) = default;
    ~UMultiButtonSpec() override;

    UMultiButtonSpec* Clone() const override;
    // A new button the caller owns, or null. Here a plain button.
    virtual UMultiButtonElem* CreateMultiButtonItem();
    // The widget description; none here.
    virtual UWidgetInfo* GetInfo() const { return nullptr; }

    int32_t GetFuncId() const { return mFuncId; }
    void SetFuncId(int32_t funcId) { mFuncId = funcId; }
    UMultiButtonDisplayType GetMultiButtonDisplayType() const { return mDisplayType; }
    void SetMultiButtonDisplayType(UMultiButtonDisplayType type) { mDisplayType = type; }

private:
    int32_t mFuncId;
    UMultiButtonDisplayType mDisplayType = UMultiButtonDisplayType(0);
};
