/*
 * Walks the stored ids from the back of the vector to index 0. For the list 7, 8, 9 Current gives
 * 9, then 8 and 7 after each Next, then -1.
 */
#include "UItemRouter.h"

#include "UException.h"

UItemRouter::UItemRouter(const std::list<int32_t>& list) : mRoute(list.begin(), list.end())
{
    ZUF_ASSERT(!list.empty());
    m_nIndex = static_cast<int32_t>(mRoute.size()) - 1;
}

void UItemRouter::PushBack(int32_t n_id)
{
    mRoute.push_back(n_id);
    // Adding an id also restarts the walk, with the cursor on the new id.
    m_nIndex = static_cast<int32_t>(mRoute.size()) - 1;
}

int32_t UItemRouter::Current() const
{
    return Valid() ? mRoute[static_cast<size_t>(m_nIndex)] : -1;
}

bool UItemRouter::Next()
{
    if (m_nIndex >= 0)
    {
        // The cursor stops at -1, so further calls keep returning false.
        --m_nIndex;
    }
    return Valid();
}

bool UItemRouter::IsLast() const
{
    ZUF_ASSERT(!mRoute.empty());
    return !mRoute.empty() && m_nIndex == 0;
}

void UItemRouter::Reset()
{
    m_nIndex = static_cast<int32_t>(mRoute.size()) - 1;
}

bool UItemRouter::Valid() const
{
    return m_nIndex >= 0 && m_nIndex < static_cast<int32_t>(mRoute.size());
}
