#include "UDialogFirstLevelTitle.h"

UDialogFirstLevelTitle::UDialogFirstLevelTitle(UObject* parent, int id, short x, short y, short width, short height)
    : ULabel(parent, id, x, y, width, height)
{
}

UDialogFirstLevelTitle::~UDialogFirstLevelTitle() = default;
