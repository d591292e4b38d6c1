#include "UMeasDBData.h"

#include "DBGUID.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UException.h"
#include "UMeasDBDataPersister.h"
#include "UMeasDBService.h"
#include "UMeasDBSpecialData.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UMeasLatestRowCache.h"
#include "UMeasDefFacade.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UTableDef.h"
#include "UUnivTableStatement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include <langinfo.h>

namespace
{
const char* TableName() { return UMeasDBTableDefs::MeasData()->szTableFullName; }

// The number of a plain decimal text, [-]digits[.digits] with at most 15
// digits in all, read without strtod: the digits make a whole number below
// 2^53 and the point a power of ten up to 10^15, both exact doubles, so
// one division rounds as strtod rounds. False for any other text, or when
// the C library's decimal point is not '.' (strtod then reads differently),
// and strtod decides.
bool PlainDecimal(const std::string& str_text, double& d_value)
{
    const char* p = str_text.c_str();
    const bool b_negative = *p == '-';
    if (b_negative)
        ++p;
    uint64_t n_digits = 0;
    int n_count = 0;
    int n_decimals = 0;
    bool b_point = false;
    bool b_digit = false;
    for (; *p != '\0'; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            if (++n_count > 15)
                return false;
            n_digits = n_digits * 10 + static_cast<uint64_t>(*p - '0');
            n_decimals += b_point ? 1 : 0;
            b_digit = true;
        }
        else if (*p == '.' && !b_point && b_digit)
        {
            b_point = true;
        }
        else
        {
            return false;
        }
    }
    // A text ending at its point is left to strtod.
    if (!b_digit || (b_point && n_decimals == 0))
        return false;
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The locale's radix character, as strtod reads it (one look-up).
    const char* sz_radix = nl_langinfo(RADIXCHAR);
    if (sz_radix == nullptr || sz_radix[0] != '.' || sz_radix[1] != '\0')
        return false;
    const double d = static_cast<double>(n_digits) / kTens[n_decimals];
    d_value = b_negative ? -d : d;
    return true;
}


UQueryExpression ItemCondition(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index)
{
    return UMeasDBTableOps::ItemCondition(n_item_id, sz_qualifier, n_index);
}
} // namespace

float UMeasDBData::GetFloatValue() const
{
    // Values are stored as the plain decimal texts numbers are written as.
    double d_value = 0;
    if (PlainDecimal(m_strValue, d_value))
        return static_cast<float>(d_value);
    return static_cast<float>(std::strtod(m_strValue.c_str(), nullptr));
}

bool UMeasDBData::Save(UMeasDBService* p_service)
{
    if (!IsKeyValid(m_strQualifier.c_str(), m_nIndex))
    {
        ZUF_ASSERT(false);
        return false;
    }
    if (p_service == nullptr)
        return false;
    p_service->UpdateItemInfo(m_nItemId);
    return SaveData(p_service);
}

bool UMeasDBData::SaveData(UMeasDBService* p_service) { return UMeasDBDataPersister(*this).SaveData(p_service); }

bool UMeasDBData::Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                       std::int32_t n_index)
{
    return UMeasDBDataPersister(*this).LoadData(p_service, n_item_id, sz_qualifier, n_index);
}

bool UMeasDBData::Load(UMeasDBService* p_service, const UGUID& controller_uid)
{
    return UMeasDBDataPersister(*this).LoadData(p_service, controller_uid);
}

bool UMeasDBData::Read(UDBRecordSet* p_record_set) { return UMeasDBDataPersister(*this).ReadData(p_record_set); }

UDBRecordSet* UMeasDBData::PrepareRecordSet(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier)
{
    return UMeasDBDataPersister::PrepareRecordSet(p_service, n_item_id, sz_qualifier);
}

UDBRecordSet* UMeasDBData::PrepareRecordSet(UMeasDBService* p_service, const UGUID& controller_uid)
{
    return UMeasDBDataPersister::PrepareRecordSet(p_service, controller_uid);
}

bool UMeasDBData::GetDataIdList(UMeasDBService* p_service, const char* sz_qualifier, std::vector<std::int32_t>& vec_ids)
{
    vec_ids.clear();
    if (p_service == nullptr)
        return false;
    UDBSession* p_session = p_service->m_pSession;
    UQueryExpression condition;
    UMeasDBTableOps::AndQualifier(condition, sz_qualifier);
    USTableSelectSQLMaker maker(TableName());
    const char* sz_sql = maker.MakeSelectFieldSQL("ItemId", &condition, nullptr, nullptr, nullptr, true);
    if (sz_sql == nullptr || sz_sql[0] == '\0')
        return false;
    const std::string str_sql(sz_sql);
    std::int32_t n_id = 0;
    for (bool b_row = p_session->Get(&n_id, DB_INT, str_sql.c_str()); b_row;
         b_row = p_session->Get(&n_id, DB_INT, static_cast<const char*>(nullptr)))
        vec_ids.push_back(n_id);
    p_session->Finalize();
    return !vec_ids.empty();
}

bool UMeasDBData::GetGuidList(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                              std::int32_t n_index, std::vector<UGUID>& vec_guids, bool* p_read)
{
    if (p_read != nullptr)
        *p_read = false;
    if (p_service == nullptr)
        return false;
    // Every delete of a value asks for its controllers first: the values
    // are bound, so the statement is compiled once per shape. The distinct
    // values are kept here, in the order of their first row, as SELECT
    // DISTINCT gives them: the engine would build a temporary table for
    // them at every call.
    UMeasDBTableOps::BoundItemCondition bound;
    UMeasDBTableOps::MakeBoundItemCondition(bound, n_item_id, sz_qualifier, n_index);
    auto make_sql = [&bound]() -> std::string {
        UMeasDBTableOps::BuildCondition(bound);
        USTableSelectSQLMaker maker(TableName());
        const char* sz_sql = maker.MakeSelectFieldSQL("ControlUID", &bound.condition, nullptr);
        return sz_sql != nullptr ? sz_sql : "";
    };
    const auto e_slot = static_cast<UMeasDBTableOps::StatementSlot>(UMeasDBTableOps::SLOT_DATA_GUIDS + bound.nShape);
    std::set<std::pair<std::int32_t, std::string>> set_seen;
    const bool b_read = UMeasDBTableOps::ReadRows(p_service, make_sql, bound.aPairs, bound.nPairs, e_slot, [&](UDBRecordSet& set) {
        // A text column holds no numbers: the storage class and the bytes
        // tell the values apart as the engine's comparison does.
        const std::int32_t n_type = set.ColumnType(0);
        std::int32_t n_len = 0;
        const unsigned char* p_bytes = set.ReadBlob(0, &n_len);
        std::string str_bytes;
        if (p_bytes != nullptr && n_len > 0)
            str_bytes.assign(reinterpret_cast<const char*>(p_bytes), static_cast<std::size_t>(n_len));
        if (!set_seen.emplace(n_type, std::move(str_bytes)).second)
            return;
        const char* sz_uid = set.ReadString(0, "");
        vec_guids.push_back(sz_uid == nullptr || sz_uid[0] == '\0' ? UGUID(0) : DBGUID().GetGUID(sz_uid));
    });
    if (p_read != nullptr)
        *p_read = b_read;
    return !vec_guids.empty();
}

bool UMeasDBData::HasData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                          std::int32_t n_index)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression condition = ItemCondition(n_item_id, sz_qualifier, n_index);
    return p_service->Has(TableName(), &condition);
}

bool UMeasDBData::HasDataInDB(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression every_row;
    return p_service->Has(TableName(), &every_row);
}

bool UMeasDBData::DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                             std::int32_t n_index)
{
    UMeasDBSpecialData::DeleteData(p_service, n_item_id, sz_qualifier, n_index);
    return UMeasDBDataPersister::DeleteData(p_service, n_item_id, sz_qualifier, n_index);
}

bool UMeasDBData::Delete(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                         std::int32_t n_index)
{
    if (p_service == nullptr)
        return false;
    if (UMeasDefFacade::IsSimpsionInterimRst(n_item_id))
        return DeleteData(p_service, n_item_id, sz_qualifier, n_index);
    // Every save deletes at its key first, and mostly nothing is there: the
    // controllers' read has just seen every row at the key (one text per
    // distinct value, an empty one included), so when it read none the
    // value rows' delete has nothing to do. Relations only go, never come.
    bool b_none_at_key = false;
    p_service->TryToDeleteControlRelative(n_item_id, sz_qualifier == nullptr ? MeasDB_Invalid_Qualifier : sz_qualifier,
                                          n_index, &b_none_at_key);
    if (!b_none_at_key)
        return DeleteData(p_service, n_item_id, sz_qualifier, n_index);
    UMeasDBSpecialData::DeleteData(p_service, n_item_id, sz_qualifier, n_index);
    return true;
}

bool UMeasDBData::Delete(UMeasDBService* p_service, const UGUID& controller_uid)
{
    UMeasDBData row;
    if (!row.Load(p_service, controller_uid))
        return false;
    return Delete(p_service, row.m_nItemId, row.m_strQualifier.c_str(), row.m_nIndex);
}

namespace
{
// Reads the prepared rows from the current one to the end.
bool AppendPrepared(UDBSession* p_session, UDBRecordSet* p_set, std::vector<UMeasDBData>& vec_list)
{
    bool b_any = false;
    while (p_set != nullptr && !p_set->AtEnd())
    {
        UMeasDBData row;
        UMeasDBDataPersister(row).ReadData(p_set);
        vec_list.push_back(std::move(row));
        b_any = true;
        p_set->StepRow();
    }
    if (p_session != nullptr)
        p_session->Finalize();
    return b_any;
}
} // namespace

bool UMeasDBData::GetDataListByQualifier(UMeasDBService* p_service, const char* sz_qualifier,
                                         std::vector<UMeasDBData>& vec_list)
{
    if (p_service == nullptr)
        return false;
    // The report's data cache reads every value row of the exam at each
    // rebuild: the select is compiled once per connection (one for every
    // qualifier, one for a named qualifier), its columns are read by place
    // instead of looked up by name. Same rows, same order.
    const bool b_one_qualifier = UMeasDBRawData::IsQualifierValid(sz_qualifier);
    UDBValuePair a_values[2] = {UDBValuePair("MeasSequence", PER_VALUE_INDEX_BEGIN), UDBValuePair()};
    std::int32_t n_values = 1;
    if (b_one_qualifier)
        a_values[n_values++] = UDBValuePair("Qualifier", sz_qualifier);
    auto make_sql = [b_one_qualifier] {
        std::string str_sql = std::string("SELECT ") + UMeasDBDataPersister::OrderedColumns() + " FROM " +
                              TableName() + " WHERE MeasSequence >= ?1";
        if (b_one_qualifier)
            str_sql += " AND Qualifier = ?2";
        return str_sql + " ORDER BY rowid ASC";
    };
    bool b_any = false;
    UMeasDBTableOps::ReadRows(p_service, make_sql, a_values, n_values,
                              b_one_qualifier ? UMeasDBTableOps::SLOT_DATA_LIST_QUALIFIER
                                              : UMeasDBTableOps::SLOT_DATA_LIST,
                              [&](UDBRecordSet& set) {
                                  vec_list.emplace_back();
                                  UMeasDBDataPersister::ReadOrderedRow(&set, vec_list.back());
                                  b_any = true;
                              });
    return b_any;
}

bool UMeasDBData::GetDataListByQualifierAndId(std::int32_t n_item_id, UMeasDBService* p_service,
                                              const char* sz_qualifier, std::vector<UMeasDBData>& vec_list,
                                              std::int32_t n_first_index)
{
    if (p_service == nullptr)
        return false;
    // Reports read every item's rows this way, item after item: the query
    // is compiled once per connection (one for a named qualifier, one for
    // every qualifier) and its values are bound.
    static std::int32_t s_nOneQualifierStmt = -1;
    static std::int32_t s_nEveryQualifierStmt = -1;
    const bool b_one_qualifier = UMeasDBRawData::IsQualifierValid(sz_qualifier);
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "ItemId", "=", UDBValuePair("", n_item_id));
    if (b_one_qualifier)
        UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=", UDBValuePair("", sz_qualifier));
    UUnivTableStatement::AndBound(condition, vec_values, "MeasSequence", ">=", UDBValuePair("", n_first_index));
    UDBPropertyExp order;
    order.SetAscOrder("rowid");
    USTableSelectSQLMaker maker(TableName());
    const char* sz_sql = maker.MakeSelectFieldSQL(UMeasDBDataPersister::OrderedColumns(), &condition, &order,
                                                  nullptr, nullptr, false);
    UUnivTableStatement statement(p_service->m_pSession, sz_sql,
                                  b_one_qualifier ? &s_nOneQualifierStmt : &s_nEveryQualifierStmt);
    bool b_any = false;
    statement.ForEachRow(vec_values, [&vec_list, &b_any](UDBRecordSet* p_set) {
        vec_list.emplace_back();
        UMeasDBDataPersister::ReadOrderedRow(p_set, vec_list.back());
        b_any = true;
        return true;
    });
    return b_any;
}

bool UMeasDBData::GetLastRawData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                                 UMeasDBData& last, std::int32_t& n_first_value_type)
{
    if (p_service == nullptr || !UMeasDBRawData::IsQualifierValid(sz_qualifier))
        return false;
    // Recalculations read the latest value of every variable: one bound
    // query compiled once per connection instead of the item's whole list.
    static std::int32_t s_nLastRowStmt = -1;
    // The first and last row ids come from the item's index; only the two
    // rows themselves are read from the table. The ids are read where they
    // are used, not kept in a temporary table: the kept form opened and
    // closed one at every read, which cost more than the second short walk
    // of the index.
    static const std::string s_strSql = [] {
        const std::string str_table = TableName();
        return "WITH Ends AS NOT MATERIALIZED (SELECT min(rowid) AS First, max(rowid) AS Last FROM " + str_table +
               " WHERE ItemId = ?1 AND Qualifier = ?2 AND MeasSequence >= ?3) SELECT " +
               UMeasDBDataPersister::OrderedColumns() + ", (SELECT ValueType FROM " + str_table +
               " WHERE rowid = (SELECT First FROM Ends)) FROM " + str_table +
               " WHERE rowid = (SELECT Last FROM Ends)";
    }();
    // A recalculation asks the same few variables at every frame: their
    // answers are kept while the connection's change stamp shows no write
    // of any connection (and are neither taken nor kept in a transaction).
    UMeasLatestRowCache& cache = p_service->m_latestRows;
    const bool b_keep = cache.Refresh(p_service->m_pSession->GetDBManage());
    if (const UMeasLatestRowCache::Answer* p_kept = b_keep ? cache.Find(n_item_id, sz_qualifier) : nullptr)
    {
        if (!p_kept->bFound)
            return false;
        last = p_kept->last;
        n_first_value_type = p_kept->nFirstValueType;
        return true;
    }
    const std::vector<UDBValuePair> vec_values = {UDBValuePair("", n_item_id), UDBValuePair("", sz_qualifier),
                                                  UDBValuePair("", PER_VALUE_INDEX_BEGIN)};
    UUnivTableStatement statement(p_service->m_pSession, s_strSql.c_str(), &s_nLastRowStmt);
    UMeasLatestRowCache::Answer answer;
    // A read that failed (a busy file, say) answers nothing and is not kept.
    const bool b_read = statement.ForEachRow(vec_values, [&](UDBRecordSet* p_set) {
        UMeasDBDataPersister(answer.last).ReadOrderedData(p_set);
        answer.nFirstValueType = p_set->ReadInt(10, -1);
        answer.bFound = true;
        return false;
    });
    if (b_keep && b_read)
        cache.Keep(n_item_id, sz_qualifier, answer);
    if (!answer.bFound)
        return false;
    last = answer.last;
    n_first_value_type = answer.nFirstValueType;
    return true;
}

bool UMeasDBData::DeleteAndUpdateAssignedData(UMeasDBService* p_service, std::int32_t n_item_id,
                                              const std::string& str_qualifier, const UGUID& controller_uid,
                                              std::map<UGUID, std::int32_t>& map_renumbered)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression target;
    target.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    target.And(UQueryExpression::EqualExp("Qualifier", str_qualifier));
    target.And(UQueryExpression::EqualExp("ControlUID", controller_uid));
    if (!p_service->Has(TableName(), &target))
        return true;
    p_service->DeleteData(controller_uid);

    // The rest in insertion order; a row whose index lies below the first
    // one's goes to the front, so that the list reads lowest first for the
    // small cases that are renumbered.
    std::vector<UMeasDBData> vec_rows;
    UDBSession* p_session = p_service->m_pSession;
    AppendPrepared(p_session, PrepareRecordSet(p_service, n_item_id, str_qualifier.c_str()), vec_rows);
    std::deque<UMeasDBData> list;
    for (UMeasDBData& row : vec_rows)
    {
        if (!list.empty() && row.m_nIndex < list.front().m_nIndex)
            list.push_front(std::move(row));
        else
            list.push_back(std::move(row));
    }

    auto has_index = [&list](std::int32_t n_index) {
        return std::any_of(list.begin(), list.end(), [n_index](const UMeasDBData& r) { return r.m_nIndex == n_index; });
    };
    std::vector<const UMeasDBData*> vec_move;
    if (list.size() == 1 && list.front().m_nIndex != 0)
    {
        vec_move.push_back(&list.front());
    }
    else if (list.size() == 2 && !has_index(0))
    {
        vec_move.push_back(&list[0]);
        vec_move.push_back(&list[1]);
    }
    else if (list.size() == 2 && has_index(0) && !has_index(1))
    {
        for (const UMeasDBData& row : list)
        {
            if (row.m_nIndex > 1)
                vec_move.push_back(&row);
        }
    }

    // Lowest first, so that a moved row never meets a row still waiting at
    // its new index.
    std::sort(vec_move.begin(), vec_move.end(),
              [](const UMeasDBData* p_a, const UMeasDBData* p_b) { return p_a->m_nIndex < p_b->m_nIndex; });
    for (const UMeasDBData* p_row : vec_move)
    {
        const std::int32_t n_new_index = p_row->m_nIndex - 1;
        const UDBValuePair pair("MeasSequence", n_new_index);
        UQueryExpression key;
        key.And(UQueryExpression::EqualExp("ItemId", n_item_id));
        key.And(UQueryExpression::EqualExp("Qualifier", str_qualifier));
        key.And(UQueryExpression::EqualExp("MeasSequence", p_row->m_nIndex));
        p_session->Update(TableName(), &pair, 1, &key);
        map_renumbered[p_row->m_uControllerUID] = n_new_index;
    }
    return true;
}
