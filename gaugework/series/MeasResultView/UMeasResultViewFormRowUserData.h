#pragma once

// The data of a row's clickable cells: a click on a row that allows it
// opens the row pop-up of the form view.

#include "UMeasResultViewUserData.h"

#include <cstdint>

class UMeasResultViewFormControl;

class GAUGEWORK_EXPORT UMeasResultViewFormRowUserData : public UMeasResultViewUserData
{
public:
    UMeasResultViewFormRowUserData(int32_t n_row_id, bool b_popup, UMeasResultViewFormControl* p_control)
        : m_nRowId(n_row_id), m_bPopup(b_popup), m_pControl(p_control)
    {
    }

    bool IsOwnedByCell() override { return true; }
    bool OnClick(UMessage* p_msg) override;

    int32_t GetRowId() const { return m_nRowId; }
    bool HasPopup() const { return m_bPopup; }

private:
    int32_t m_nRowId;
    bool m_bPopup;
    UMeasResultViewFormControl* m_pControl; // not owned
};
