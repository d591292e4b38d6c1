/*
 * Creates the two channel managers on first request, keeps them until its own destruction and
 * gives channel numbers as translated text.
 */
#include "UMeasChannelManager.h"

#include "NLSTranslate.h"
#include "UChannelMng.h"

namespace
{
// The channel numbers as texts; the translator takes writable texts.
char s_szNames[UMeasChannelManager::s_nCommLast + 1][3] = {"",  "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                            "9", "10", "11", "12", "13", "14", "15", "16"};
} // namespace

UMeasChannelManager::UMeasChannelManager() = default;

UMeasChannelManager::~UMeasChannelManager()
{
    delete m_pCommMng;
    delete m_pHistProfMng;
}

UChannelMng* UMeasChannelManager::GetCommChannelMng()
{
    // The constructor takes the last channel before the first. The pointer handed out stays this
    // object's, so callers must not delete it.
    if (m_pCommMng == nullptr)
        m_pCommMng = new UChannelMng(s_nCommLast, s_nCommFirst);
    return m_pCommMng;
}

UChannelMng* UMeasChannelManager::GetHistProfChannelMng()
{
    if (m_pHistProfMng == nullptr)
        m_pHistProfMng = new UChannelMng(s_nHistProfLast, s_nHistProfFirst);
    return m_pHistProfMng;
}

const char* UMeasChannelManager::GetChannelName(short n_index)
{
    // Entry 0 is the empty text, so 0, -3 and 17 all lead there and the index stays inside the
    // table.
    if (n_index < s_nCommFirst || n_index > s_nCommLast)
        n_index = 0;
    return NLSTranslate(s_szNames[n_index]);
}
