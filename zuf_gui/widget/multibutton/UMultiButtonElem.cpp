#include "UMultiButtonElem.h"

UMultiButtonElem::UMultiButtonElem(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height)
{
}

UMultiButtonElem::~UMultiButtonElem() = default;
