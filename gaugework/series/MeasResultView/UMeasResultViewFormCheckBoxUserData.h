#pragma once

// The data of a check-box cell. A row's box reports its row; a header
// row's box is the master box that sets every row's box.

#include "UMeasResultViewUserData.h"

class UMeasResultViewFormControl;

class GAUGEWORK_EXPORT UMeasResultViewFormCheckBoxUserData : public UMeasResultViewUserData
{
public:
    UMeasResultViewFormCheckBoxUserData(UMeasResultViewUserData* p_row_data, bool b_header,
                                        UMeasResultViewFormControl* p_control)
        : m_pRowData(p_row_data), m_bHeader(b_header), m_pControl(p_control)
    {
    }

    bool IsOwnedByCell() override { return true; }
    bool OnChildMessage(UChildMessage* p_mail) override;

    UMeasResultViewUserData* GetRowData() const { return m_pRowData; }
    void SetRowData(UMeasResultViewUserData* p_data) { m_pRowData = p_data; }
    bool IsHeader() const { return m_bHeader; }

private:
    UMeasResultViewUserData* m_pRowData;     // not owned; may be null
    bool m_bHeader;
    UMeasResultViewFormControl* m_pControl; // not owned
};
