#include "ULeftRight.h"

ULeftRight::ULeftRight(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* factory, short style)
    : UWidget(parent, id, x, y, width, height), mFactory(factory), mStyle(style)
{
}

ULeftRight::~ULeftRight() = default;
