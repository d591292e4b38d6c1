/*
 * Turns each question into a synchronous message to the calculator object and passes the address
 * of the caller's record as an integer. Answers come back in that record or as a non-zero result,
 * so the record must stay alive for the whole call.
 */
#include "UGrowTableQuery.h"

#include "OB_GROW_TABLE.h"
#include "UGACalculator.h"
#include "UObAuthorList.h"
#include "UObject.h"
#include "UQueryOBTableInfo.h"

namespace
{
long long GrowTableMessage(int n_message, short n_w, const void* p_record)
{
    UObject sender;
    return sender.SendSyncMessage(UGACalculator::s_nObjectId, n_message, n_w,
                                  static_cast<long long>(reinterpret_cast<intptr_t>(p_record)));
}
} // namespace

bool UGrowTableQuery::GetGrowTable(OB_GROW_TABLE& table)
{
    return GrowTableMessage(UGACalculator::MSG_GET_GROW_TABLE, 0, &table) != 0;
}

bool UGrowTableQuery::IsAuthorTableExist(const char* sz_author_id)
{
    return GrowTableMessage(UGACalculator::MSG_IS_AUTHOR_TABLE_EXIST, 1, sz_author_id) != 0;
}

void UGrowTableQuery::GetItemAuthors(int32_t n_item_id, UObAuthorList& authors)
{
    // The item has to be set before both messages, which share this list; the formulas go second
    // because they are appended to the tables.
    authors.nMeasId = n_item_id;
    GrowTableMessage(UGACalculator::MSG_GET_FG_TABLE_LIST, 0, &authors);
    GrowTableMessage(UGACalculator::MSG_GET_FG_FORMULA_LIST, 1, &authors);
}

void UGrowTableQuery::GetObTables(UQueryOBTableInfo& query)
{
    GrowTableMessage(UGACalculator::MSG_GET_OB_TABLE, 0, &query);
}
