/*
 * Takes records from the key-input queue one at a time and puts the matching event into the UI
 * queue. The record's head selects the case; mouse buttons are looked up in a table that the
 * constructor fills and Translate only reads.
 */
#include "UVelmoraLogicalPanel.h"

#include "UException.h"
#include "UKioQueue.h"
#include "UStandardKio.h"
#include "UUiQueue.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
// The mouse buttons with a function: left press, release and double click,
// the same for the right button, and the long left press.
constexpr std::pair<int, int> kLogicalFunctions[] = {
    {0, 0x8005}, {1, 0x8004}, {2, 0x8006}, {3, 0x8008}, {4, 0x8007}, {5, 0x8009}, {16, 0x801C},
};
} // namespace

UVelmoraLogicalPanel::UVelmoraLogicalPanel()
    : m_Table(std::begin(kLogicalFunctions), std::end(kLogicalFunctions))
{
    // Translate searches by bisection, so the table must be in ascending order even if an entry is
    // added out of place.
    std::sort(m_Table.begin(), m_Table.end());
    ZUF_ASSERT_MSG(!m_Table.empty(), "size > 0 && logi_func != 0");
}

bool UVelmoraLogicalPanel::TranslateOne()
{
    UStandardKio record{};
    if (!UKioQueue::GetKi(&record))
        return false;
    Translate(record);
    return true;
}

bool UVelmoraLogicalPanel::Translate(const UStandardKio& record) const
{
    switch (record.head)
    {
    case SKIO_KEY:
        UUiQueue::PutUi2(Func_Key, 2, record.value);
        return true;
    case SKIO_MOUSE_MOVE:
        UUiQueue::PutUi2(Func_Move, record.code != 0 ? 5 : 4, record.value);
        return true;
    case SKIO_MOUSE_BUTTON:
    {
        // Every function id is above 0, so the pair (code, 0) sorts just before that code's entry.
        // Code 3 finds 0x8008; code 6 lands on the entry for 16, fails the comparison and is
        // dropped.
        const auto found = std::lower_bound(m_Table.begin(), m_Table.end(), std::make_pair(int{record.code}, 0));
        if (found == m_Table.end() || found->first != record.code)
            return false;
        UUiQueue::PutUi2(found->second, static_cast<int32_t>(record.value), record.ext);
        return true;
    }
    case SKIO_HEAD_10:
        UUiQueue::PutUi2(Func_Head10, 2, record.value);
        return true;
    default:
        return false;
    }
}
