#include "UParamMultiButton.h"

UParamMultiButton::UParamMultiButton(UObject* parent, int id, short x, short y, short width, short height)
    : UMultiButtonElem(parent, id, x, y, width, height)
{
}

UParamMultiButton::~UParamMultiButton() = default;
