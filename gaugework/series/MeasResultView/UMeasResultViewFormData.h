#pragma once

// A table handed to the form view. It owns its rows, its title row and its
// margins.

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UMeasResultViewDataRow;

class GAUGEWORK_EXPORT UMeasResultViewFormData
{
public:
    UMeasResultViewFormData() = default;
    virtual ~UMeasResultViewFormData();
    UMeasResultViewFormData(const UMeasResultViewFormData&) = delete;
    UMeasResultViewFormData& operator=(const UMeasResultViewFormData&) = delete;

    bool m_bCheckBox = false;
    std::vector<UMeasResultViewDataRow*> m_vecRows; // owned
    UMeasResultViewDataRow* m_pTitleRow = nullptr;  // owned; may be null
    // Left, right, top, bottom; -1 keeps the window's default. Owned; may
    // be null.
    int32_t* m_pMargins = nullptr;
};
