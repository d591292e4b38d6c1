#include "UClickNodeT.h"

UClickNodeT::UClickNodeT(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height)
{
}

UClickNodeT::~UClickNodeT() = default;
