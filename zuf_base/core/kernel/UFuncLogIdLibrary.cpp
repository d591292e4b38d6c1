#include "UFuncLogIdLibrary.h"

#include "UException.h"

#include <utility>

UFuncLogIdLibrary* UFuncLogIdLibrary::GetInstance()
{
    static UFuncLogIdLibrary instance;
    return &instance;
}

UFuncLogIdLibrary::UFuncLogIdLibrary() = default;
UFuncLogIdLibrary::UFuncLogIdLibrary(const UFuncLogIdLibrary& other) = default;
UFuncLogIdLibrary::UFuncLogIdLibrary(UFuncLogIdLibrary&& other) noexcept : m_Names(std::move(other.m_Names)) {}
UFuncLogIdLibrary& UFuncLogIdLibrary::operator=(const UFuncLogIdLibrary& other) = default;

UFuncLogIdLibrary& UFuncLogIdLibrary::operator=(UFuncLogIdLibrary&& other) noexcept
{
    m_Names = std::move(other.m_Names);
    return *this;
}

UFuncLogIdLibrary::~UFuncLogIdLibrary() = default;

void UFuncLogIdLibrary::Initiate(int count, const UStaticFuncId2NameItem* p_items)
{
    if (count > 0 && p_items == nullptr)
    {
        ZUF_ASSERT_MSG(p_items, "UFuncLogIdLibrary::Initiate");
        return;
    }
    for (int i = 0; i < count; ++i)
        m_Names[p_items[i].funcId] = p_items[i].name;
}

UString UFuncLogIdLibrary::GetLogName(int funcId) const
{
    auto it = m_Names.find(funcId);
    return it != m_Names.end() ? it->second : UString();
}
