#include "UStrStrMap.h"

#include "UString.h"
#include "UStringArray.h"

#include <cstring>

UStrStrMap::UStrStrMap() : m_pMap(new std::map<std::string, std::string>)
{
}

UStrStrMap::~UStrStrMap()
{
    delete m_pMap;
}

void UStrStrMap::SetKeyAndValue(const char* key, const char* value)
{
    if (key == nullptr || value == nullptr)
        return;
    (*m_pMap)[key] = value;
}

bool UStrStrMap::GetValue(const char* key, char* buffer, int bufferSize) const
{
    if (key == nullptr || buffer == nullptr || bufferSize <= 0)
        return false;
    auto it = m_pMap->find(key);
    if (it == m_pMap->end())
        return false;
    const std::string& value = it->second;
    if (value.size() + 1 > static_cast<size_t>(bufferSize))
        return false;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return true;
}

bool UStrStrMap::GetValue(const char* key, std::string& value) const
{
    if (key == nullptr)
        return false;
    auto it = m_pMap->find(key);
    if (it == m_pMap->end())
        return false;
    value = it->second;
    return true;
}

UStringArray UStrStrMap::GetKeySet() const
{
    UStringArray keys;
    for (const auto& entry : *m_pMap)
        keys.insert(UString(entry.first.c_str()));
    return keys;
}

UStringArray UStrStrMap::GetValueSet() const
{
    UStringArray values;
    for (const auto& entry : *m_pMap)
        values.insert(UString(entry.second.c_str()));
    return values;
}

int UStrStrMap::Size() const
{
    return static_cast<int>(m_pMap->size());
}

bool UStrStrMap::Empty() const
{
    return m_pMap->empty();
}

void UStrStrMap::Clear()
{
    m_pMap->clear();
}
