#pragma once

#include "UMultiButtonSpec.h"
#include "UOwnedWidgetInfo.h"
#include "ZufGuiExport.h"

// The spec of a place in a row without a function (id -10 unless set), with
// an optional widget description it owns.
class ZUF_GUI_EXPORT UMultiButtonNullSpec : public UMultiButtonSpec
{
public:
    UMultiButtonNullSpec();
    UMultiButtonNullSpec(const UMultiButtonNullSpec&) = default;
    UMultiButtonNullSpec& operator=(const UMultiButtonNullSpec&) = default;
    ~UMultiButtonNullSpec() override;

    UMultiButtonNullSpec* Clone() const override;
    UWidgetInfo* GetInfo() const override { return mInfo.Get(); }
    // Keeps a clone; the description already held stays.
    void SetInfo(const UWidgetInfo* info) { mInfo.Set(info); }

private:
    UOwnedWidgetInfo mInfo;
};
