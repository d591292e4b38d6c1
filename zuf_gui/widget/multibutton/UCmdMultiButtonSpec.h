#pragma once

#include "UMultiButtonSpec.h"
#include "UOwnedWidgetInfo.h"
#include "ZufGuiExport.h"

// The spec of a command button, with an optional widget description it
// owns.
class ZUF_GUI_EXPORT UCmdMultiButtonSpec : public UMultiButtonSpec
{
public:
    explicit UCmdMultiButtonSpec(int32_t funcId);
    UCmdMultiButtonSpec(const UCmdMultiButtonSpec&) = default;
    UCmdMultiButtonSpec& operator=(const UCmdMultiButtonSpec&) = default;
    ~UCmdMultiButtonSpec() override;

    UCmdMultiButtonSpec* Clone() const override;
    // A command button.
    UMultiButtonElem* CreateMultiButtonItem() override;
    UWidgetInfo* GetInfo() const override { return mInfo.Get(); }
    // Keeps a clone; the description already held stays.
    void SetInfo(const UWidgetInfo* info) { mInfo.Set(info); }

private:
    UOwnedWidgetInfo mInfo;
};
