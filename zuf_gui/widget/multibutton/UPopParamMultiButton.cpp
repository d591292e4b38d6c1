#include "UPopParamMultiButton.h"

UPopParamMultiButton::UPopParamMultiButton(UObject* parent, int id, short x, short y, short width, short height)
    : UParamMultiButton(parent, id, x, y, width, height)
{
}

UPopParamMultiButton::~UPopParamMultiButton() = default;
