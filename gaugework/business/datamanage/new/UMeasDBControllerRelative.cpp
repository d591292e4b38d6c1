/*
 * Stores pairs of GUIDs that link a measuring controller to a calculating one, and answers
 * questions from either side. A pair has no data beyond its two columns, so together they form the
 * key Save updates by. Lookups and deletes fix one column and leave the other open. Both list
 * functions go through DistinctColumn, which reads the matching rows and returns the opposite
 * column without repeats.
 */
#include "UMeasDBControllerRelative.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <algorithm>
#include <cstddef>

namespace
{
// The same count sizes the field array and tells m_Persist how many columns to handle, so it has
// to follow the initializers.
constexpr std::int32_t kFieldNum = 2;
using D = UMeasDBControllerRelative::Data;
} // namespace

// The GUID members make the record struct non-standard-layout; the compilers
// used lay it out plainly, as every persisted record of the package relies on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBControllerRelative::InitPersistFieldDef()
{
    // Built once; no column is the row-id key, so saves never touch rowid.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(UMeasDBTableDefs::ControllerRelative(), "MeasGUID", offsetof(D, m_uMeasGUID), DB_GUID,
                         true, true, -1, false, "main"),
        UPersistFieldDef(UMeasDBTableDefs::ControllerRelative(), "RelativeCalcGUID",
                         offsetof(D, m_uRelativeCalcGUID), DB_GUID, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UMeasDBControllerRelative::UMeasDBControllerRelative() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data)
{
    // Every row of the table is written by the same statements: compiled
    // once per connection, not at every save.
    m_Persist.SetStmtID(UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_RELATION_INSERT),
                        UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_RELATION_UPDATE));
}

// Goes through the default constructor, which binds m_Persist and sets the statement ids, before
// the pair is filled in.
UMeasDBControllerRelative::UMeasDBControllerRelative(const UGUID& meas_guid, const UGUID& calc_guid)
    : UMeasDBControllerRelative()
{
    m_Data.m_uMeasGUID = meas_guid;
    m_Data.m_uRelativeCalcGUID = calc_guid;
}

// The delegated constructor sets up the copy's own binding and statement ids; the assignment
// transfers just the pair and the row data.
UMeasDBControllerRelative::UMeasDBControllerRelative(const UMeasDBControllerRelative& other)
    : UMeasDBControllerRelative()
{
    *this = other;
}

UMeasDBControllerRelative& UMeasDBControllerRelative::operator=(const UMeasDBControllerRelative& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBControllerRelative::~UMeasDBControllerRelative() = default;

// Both GUIDs become null, while the statement ids set at construction stay in place.
void UMeasDBControllerRelative::Reset() { m_Data = Data{}; }

bool UMeasDBControllerRelative::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // Both columns are needed in the key: with MeasGUID alone, saving (M, C2) would be keyed to an
    // existing (M, C1), although one measuring controller may feed several calculations.
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("MeasGUID", m_Data.m_uMeasGUID));
    key.And(UQueryExpression::EqualExp("RelativeCalcGUID", m_Data.m_uRelativeCalcGUID));
    return p_service->Update(&m_Persist, &key);
}

// A measuring controller can have several rows and this fetches one of them, with no order
// requested; GetCalcGuidList gives the full set.
bool UMeasDBControllerRelative::Load(UMeasDBService* p_service, const UGUID& meas_guid)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("MeasGUID", meas_guid));
    const bool b_found = p_service->m_pSession->Get(&key, m_Persist);
    // Ends the statement even when a row was found, as more matches may be waiting.
    p_service->m_pSession->Finalize();
    return b_found;
}

// Pass the column opposite to sz_key: "MeasGUID" goes with b_want_calc true, "RelativeCalcGUID"
// with false. The other combination would return the key itself.
std::vector<UGUID> UMeasDBControllerRelative::DistinctColumn(UMeasDBService* p_service, const char* sz_key,
                                                             const UGUID& key, bool b_want_calc)
{
    std::vector<UGUID> vec_found;
    if (p_service == nullptr)
        return vec_found;
    UMeasDBControllerRelative row;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(sz_key, key));
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
    {
        // Refers into row, which the next Get overwrites; push_back stores a copy, so the results
        // do not change with it.
        const UGUID& value = b_want_calc ? row.m_Data.m_uRelativeCalcGUID : row.m_Data.m_uMeasGUID;
        // Rows (M, C1), (M, C2), (M, C1) read for M give C1, C2: a repeat is dropped and
        // first-seen order kept. The linear search makes the cost grow with rows times distinct
        // values.
        if (std::find(vec_found.begin(), vec_found.end(), value) == vec_found.end())
            vec_found.push_back(value);
    }
    p_service->m_pSession->Finalize();
    return vec_found;
}

bool UMeasDBControllerRelative::GetCalcGuidList(UMeasDBService* p_service, const UGUID& meas_guid,
                                                std::vector<UGUID>& vec_calc)
{
    // Assignment replaces the caller's earlier contents, also when the service is null and the
    // result is empty.
    vec_calc = DistinctColumn(p_service, "MeasGUID", meas_guid, true);
    return !vec_calc.empty();
}

bool UMeasDBControllerRelative::GetMeasGuidList(UMeasDBService* p_service, const UGUID& calc_guid,
                                                std::vector<UGUID>& vec_meas)
{
    vec_meas = DistinctColumn(p_service, "RelativeCalcGUID", calc_guid, false);
    return !vec_meas.empty();
}

// Removes every pair of this measuring controller, whichever calculation it feeds; pairs of other
// controllers feeding the same calculations stay.
bool UMeasDBControllerRelative::DeleteByMeas(UMeasDBService* p_service, const UGUID& meas_guid)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("MeasGUID", meas_guid));
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::ControllerRelative()->szTableFullName, &condition);
}

// The counterpart from the calculating side: deleting for C1 removes (M1, C1) and (M2, C1) but
// keeps (M1, C2).
bool UMeasDBControllerRelative::DeleteByCalc(UMeasDBService* p_service, const UGUID& calc_guid)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("RelativeCalcGUID", calc_guid));
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::ControllerRelative()->szTableFullName, &condition);
}
