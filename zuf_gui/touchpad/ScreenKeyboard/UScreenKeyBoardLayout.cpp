/*
 * Gives out a host's layout records by index and moves graph objects onto their rectangles. It
 * only points to the arrays, so they must outlive the layout and every copy of it.
 */
#include "UScreenKeyBoardLayout.h"

#include "UGraphObject.h"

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
    // GetPartCount is 0 for a null array, so any index then gives null.
    return index >= 0 && index < GetPartCount() ? &m_pParts[index] : nullptr;
}

void UScreenKeyBoardLayout::Place(UGraphObject* object, const ScreenKeyBoardLayout& record)
{
    if (object == nullptr)
        return;
    // Values are narrowed to short, so records must stay within -32768 to 32767.
    object->SetPosi(static_cast<short>(record.x), static_cast<short>(record.y));
    object->SetWidth(static_cast<short>(record.width));
    object->SetHeight(static_cast<short>(record.height));
}
