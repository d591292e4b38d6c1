#include "UPavoListCell.h"

UPavoListCell::UPavoListCell(UListItem* row) : UListCell(row)
{
    SetIcon("pavo_button", 0);
    SetText("");
}

UPavoListCell::~UPavoListCell() = default;
