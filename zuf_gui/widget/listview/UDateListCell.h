#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

// A list cell that shows a date and sorts by it rather than by its text.
class ZUF_GUI_EXPORT UDateListCell : public UListCell
{
public:
    // The text forms: 0 "%Y/%m/%d", 1 "%m/%d/%Y", 2 "%d/%m/%Y".
    UDateListCell(UListItem* row, int format);
    ~UDateListCell() override;
    // Every field after the cell's own (see UListCell).
    UDateListCell(const UDateListCell& other) = default;
    UDateListCell& operator=(const UDateListCell& other) = default;

    // A date UDate accepts is kept and shown in the cell's format; anything
    // else keeps 0, 0, 0 and shows an empty text, as does a format outside
    // 0 to 2.
    void SetDate(int year, int month, int day);
    int GetYear() const { return m_nYear; }
    int GetMonth() const { return m_nMonth; }
    int GetDay() const { return m_nDay; }

    // Against another date cell: by date, cells without a date first.
    // Against any other cell: by text.
    bool LessThan(UListCell* other) override;

private:
    int SortKey() const;

    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    int m_nFormat;
};
