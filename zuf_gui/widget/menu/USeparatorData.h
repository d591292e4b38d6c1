#pragma once

#include "UElemData.h"
#include "ZufGuiExport.h"

// A line between entries; item id 0.
class ZUF_GUI_EXPORT USeparatorData : public UElemData
{
public:
    USeparatorData() = default;
    USeparatorData(const USeparatorData& other) = default;
    USeparatorData& operator=(const USeparatorData& other) = default;
    ~USeparatorData() override;

    USeparatorData* Clone() const override;
    int GetType() const override;
};
