#include "UMenuItemDefaultFuncDel.h"

UMenuItemDefaultFuncDel::~UMenuItemDefaultFuncDel() = default;

UMenuItemDefaultFuncDel* UMenuItemDefaultFuncDel::GetInstance()
{
    static UMenuItemDefaultFuncDel instance;
    return &instance;
}
