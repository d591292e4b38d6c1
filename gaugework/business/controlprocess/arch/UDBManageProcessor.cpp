/*
 * Turns the message that the averaging of the gestational age changed into one data change per
 * fetus value, made directly on the store whose address the message carries.
 */
#include "UDBManageProcessor.h"

#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasQualifier.h"
#include "UMessage.h"
#include "UQualifierTypes.h"
#include "UUnivMeasData.h"

#include <cstdint>

namespace
{
constexpr int s_nMsgRecalcGA = 26314;
// The averaged gestational age, whose dependants are recalculated.
constexpr int32_t s_nAvgGAItem = 38037;
constexpr int32_t s_nRecalcKind = 7;
constexpr int32_t s_nRecalcFlags = 32;
constexpr int s_nFetusValues = 4;
} // namespace

bool UDBManageProcessor::OnMessage(UMessage* p_msg)
{
    if (p_msg->Message != s_nMsgRecalcGA)
        return false;
    auto* p_db = reinterpret_cast<UDBMeasManage*>(static_cast<intptr_t>(p_msg->LParam));
    ZUF_ASSERT(p_db);
    // The message counts as handled even without a store, so nobody else is asked to process it.
    if (p_db == nullptr)
        return true;
    // Every fetus value, whatever the number of fetuses.
    for (int n_fetus = 1; n_fetus <= s_nFetusValues; ++n_fetus)
    {
        // A fresh qualifier and record per pass keep one fetus's values out of the next change.
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
        UUnivMeasData data;
        data.m_nItemParam = s_nRecalcKind;
        data.m_nItemId = s_nAvgGAItem;
        data.m_strQualifier = qualifier.CreateQualifierString();
        p_db->HandleDataChanged(&data, s_nRecalcFlags);
    }
    return true;
}
