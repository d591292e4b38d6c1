#include "USearchEditText.h"

USearchEditText::USearchEditText(UObject* parent, int id, short x, short y, short width, short height,
                                 UEditCtrlVerifier* verifier)
    : UEditText(parent, id, x, y, width, height, verifier)
{
}

USearchEditText::~USearchEditText() = default;
