#include "UFuncMenuItemFuncDel.h"

#include "UFuncLibrary.h"

namespace
{
constexpr int FuncMenuDel_NoFuncId = -10;
}

UFuncMenuItemFuncDel::~UFuncMenuItemFuncDel() = default;

UFuncItem UFuncMenuItemFuncDel::GetFuncItem(int64_t id)
{
    return UFuncLibrary::GetInstance()->GetFuncItem(static_cast<int>(id));
}

unsigned char UFuncMenuItemFuncDel::GetState(int64_t id)
{
    return GetFuncItem(id).GetState();
}

int UFuncMenuItemFuncDel::GetDestId(int64_t id)
{
    return GetFuncItem(id).GetDestId();
}

int UFuncMenuItemFuncDel::GetMsgIn(int64_t id)
{
    return GetFuncItem(id).GetMsgIn();
}

int UFuncMenuItemFuncDel::GetMsgOut(int64_t id)
{
    return GetFuncItem(id).GetMsgOut();
}

int64_t UFuncMenuItemFuncDel::GetMsgLp(int64_t id)
{
    return GetFuncItem(id).GetMsgLp();
}

int UFuncMenuItemFuncDel::GetMsgWp(int64_t id)
{
    return GetFuncItem(id).GetMsgWp();
}

UString UFuncMenuItemFuncDel::GetName(int64_t id)
{
    return GetFuncItem(id).GetName();
}

bool UFuncMenuItemFuncDel::IsOff(int64_t id)
{
    return (GetState(id) & 0x1) != 0;
}

bool UFuncMenuItemFuncDel::IsDisabled(int64_t id)
{
    return (GetState(id) & 0x2) != 0;
}

bool UFuncMenuItemFuncDel::IsChecked(int64_t id)
{
    return (GetState(id) & 0x4) != 0;
}

bool UFuncMenuItemFuncDel::IsValidId(int64_t id)
{
    return GetFuncItem(id).GetFuncId() != FuncMenuDel_NoFuncId;
}
