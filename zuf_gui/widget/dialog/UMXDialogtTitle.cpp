#include "UMXDialogtTitle.h"

UMXDialogtTitle::UMXDialogtTitle(UObject* parent, int id, short x, short y, short width, short height)
    : UDialogTitle(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
}

UMXDialogtTitle::~UMXDialogtTitle() = default;
