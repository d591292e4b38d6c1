#pragma once

#include "FormatItem.h"
#include "GaugeworkExport.h"

#include <vector>

// The rows of a report's patient-information header.
class GAUGEWORK_EXPORT UMeasPatientInfoViewData
{
public:
    UMeasPatientInfoViewData() = default;
    UMeasPatientInfoViewData(const UMeasPatientInfoViewData& other) = default;
    UMeasPatientInfoViewData& operator=(const UMeasPatientInfoViewData& other) = default;
    // Null for a null argument; otherwise copies the rows and answers this.
    UMeasPatientInfoViewData* operator=(const UMeasPatientInfoViewData* p_other);
    virtual ~UMeasPatientInfoViewData();

    std::vector<FormatItem>& GetItems() { return m_vecItems; }
    const std::vector<FormatItem>& GetItems() const { return m_vecItems; }

private:
    std::vector<FormatItem> m_vecItems;
};
