#include "UScreenKeyBoardLayout.h"

UScreenKeyBoardLayout::UScreenKeyBoardLayout(ScreenKeyBoardLayout* keys, int count)
    : UScreenKeyBoardLayout(keys, count, nullptr, 0)
{
}

UScreenKeyBoardLayout::UScreenKeyBoardLayout(ScreenKeyBoardLayout* keys, int count, ScreenKeyBoardLayout* parts,
                                             int partCount)
    : m_pKeys(keys), m_nKeyCount(count), m_pParts(parts), m_nPartCount(partCount)
{
}

UScreenKeyBoardLayout::~UScreenKeyBoardLayout() = default;

const ScreenKeyBoardLayout* UScreenKeyBoardLayout::GetPart(int index) const
{
    return index >= 0 && index < GetPartCount() ? &m_pParts[index] : nullptr;
}
