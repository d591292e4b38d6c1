#pragma once

#include "UDateTime.h"
#include "UListCell.h"
#include "ZufGuiExport.h"

// A list cell that shows a date with its time of day and sorts by the value
// rather than by its text.
class ZUF_GUI_EXPORT UTimeListCell : public UListCell
{
public:
    // The text forms: 0 "%Y/%m/%d %H:%M:%S", 1 "%m/%d/%Y %H:%M:%S",
    // 2 "%d/%m/%Y %H:%M:%S".
    UTimeListCell(UListItem* row, int format);
    ~UTimeListCell() override;
    // Every field after the cell's own (see UListCell).
    UTimeListCell(const UTimeListCell& other) = default;
    UTimeListCell& operator=(const UTimeListCell& other) = default;

    // Keeps the value for sorting. Only the first call that finds the cell
    // without a text shows it: a valid value in the cell's format, an
    // invalid one (then kept as 0) or a format outside 0 to 2 as an empty
    // text. Later calls keep the text.
    void SetTime(const UDateTime& value);
    const UDateTime& GetTime() const { return m_DateTime; }

    // Against another time cell: by day, then by time of day. Against any
    // other cell: by text.
    bool LessThan(UListCell* other) override;

private:
    UDateTime m_DateTime;
    int m_nFormat;
};
