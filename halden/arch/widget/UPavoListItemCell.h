#pragma once

#include "HaldenExport.h"
#include "UListCell.h"

// A text cell of a table row: centred, without a margin.
class HALDEN_EXPORT UPavoListItemCell : public UListCell
{
public:
    explicit UPavoListItemCell(UListItem* row);
    ~UPavoListItemCell() override;

    int GetType() override { return 3; }
    // Centred in the cell, never left of the margin; a text too wide for the
    // cell starts at the margin.
    int GetTextPosiX(short cellWidth) override;
};
