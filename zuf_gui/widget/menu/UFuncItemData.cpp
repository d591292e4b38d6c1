#include "UFuncItemData.h"

#include "UMenuItemDefaultFuncDel.h"

namespace
{
constexpr int64_t FuncItemData_NoFuncId = -10;

UMenuItemFuncDel* FuncItemDataDelegate(UMenuItemFuncDel* funcDel)
{
    return funcDel != nullptr ? funcDel : UMenuItemDefaultFuncDel::GetInstance();
}
} // namespace

UFuncItemData::UFuncItemData() : m_pFuncDel(FuncItemDataDelegate(nullptr))
{
    SetItemId(FuncItemData_NoFuncId);
}

UFuncItemData::UFuncItemData(int64_t id, UMenuItemFuncDel* funcDel) : m_pFuncDel(FuncItemDataDelegate(funcDel))
{
    SetItemId(id);
}

UFuncItemData& UFuncItemData::operator=(const UFuncItemData& other)
{
    if (this != &other)
    {
        UElemData::operator=(other);
        m_pFuncDel = other.m_pFuncDel;
    }
    return *this;
}

UFuncItemData::~UFuncItemData() = default;

UFuncItemData* UFuncItemData::Clone() const
{
    return new UFuncItemData(*this);
}

int UFuncItemData::GetType() const
{
    return Type_FuncItem;
}

UMenuItemFuncDel* UFuncItemData::GetFuncDel() const
{
    return m_pFuncDel;
}

void UFuncItemData::SetFuncDel(UMenuItemFuncDel* funcDel)
{
    m_pFuncDel = funcDel;
}

bool UFuncItemData::IsMe(int64_t id)
{
    if (m_pFuncDel != nullptr)
        return m_pFuncDel->IsMe(GetItemId(), id);
    return GetItemId() == id;
}

bool UFuncItemData::FindAppointedMenuItem(int64_t id)
{
    return IsMe(id);
}
