#pragma once

#include "UMenuElemSpec.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A spec of a menu item, known by the function it runs.
class ZUF_GUI_EXPORT UMenuItemSpec : public UMenuElemSpec
{
public:
    explicit UMenuItemSpec(int funcId);
    UMenuItemSpec(const UMenuItemSpec& other);
    ~UMenuItemSpec() override;

    UMenuItemSpec* Clone() const override = 0;
    bool IsMe(int id) override { return id == mFuncId; }
    int GetFuncId() const { return mFuncId; }

protected:
    int32_t mFuncId;
};
