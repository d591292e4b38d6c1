#include "UMenuItemFuncDel.h"

UMenuItemFuncDel::~UMenuItemFuncDel() = default;
