#include "UEuropeanIme.h"

#include "UException.h"

UEuropeanIme::UEuropeanIme() = default;

UEuropeanIme::~UEuropeanIme() = default;

void UEuropeanIme::PutResult(unsigned long character)
{
    if (m_nResult[0] == 0)
        m_nResult[0] = static_cast<uint32_t>(character);
    else
        m_nResult[1] = static_cast<uint32_t>(character);
}

char* UEuropeanIme::GetResult()
{
    m_strResult.clear();
    for (uint32_t value : m_nResult)
    {
        for (int i = 0; i < 4; ++i)
        {
            const char byte = static_cast<char>((value >> (8 * i)) & 0xFFu);
            if (byte == '\0')
                break;
            m_strResult.push_back(byte);
        }
    }
    return m_strResult.data();
}

void UEuropeanIme::InitKeyBoardData(const KeyBoardMap* keys, int keyCount, const SpecialKeyMap* specials,
                                    int specialCount)
{
    for (int i = 0; keys != nullptr && i < keyCount; ++i)
        m_mapKeyBoard[keys[i].key] = keys[i].character;
    const int size = specialCount;
    ZUF_ASSERT(size>0);
    if (size > 0 && specials != nullptr)
        m_vecSpecialKeyMap.assign(specials, specials + size);
}

void UEuropeanIme::InitResult()
{
    for (uint32_t& value : m_nResult)
        value = 0;
}

bool UEuropeanIme::ProcessSepcialKey(uint32_t& key) const
{
    for (const SpecialKeyMap& entry : m_vecSpecialKeyMap)
    {
        if (entry.key == key)
        {
            key = entry.character;
            return true;
        }
    }
    return false;
}
