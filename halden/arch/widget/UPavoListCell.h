#pragma once

#include "HaldenExport.h"
#include "UListCell.h"

// The first cell of a table row: the row's button icon, and whether the
// row is the current one or an invalid one (as the list view draws them).
class HALDEN_EXPORT UPavoListCell : public UListCell
{
public:
    explicit UPavoListCell(UListItem* row);
    ~UPavoListCell() override;

    int GetType() override { return 2; }
    void SetCurrent(bool current) { m_current = current; }
    bool IsCurrent() const { return m_current; }
    void SetInvalid(bool invalid) { m_invalid = invalid; }
    bool IsInvalid() const { return m_invalid; }

private:
    bool m_current = false;
    bool m_invalid = true;
};
