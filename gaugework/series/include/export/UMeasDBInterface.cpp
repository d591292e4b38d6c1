/*
 * Answers yes-or-no questions about measurement stores and collects report picture names from a
 * store file. Questions about the current exam go to the store held by UMeasDataManager. A store
 * file is opened only after its existence was checked, and the connection is a local object of the
 * one call.
 */
#include "UMeasDBInterface.h"

#include "UDBMeasManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UDBPropertyExp.h"
#include "UMeasDBService.h"
#include "UMeasDataManager.h"
#include "UFsObj.h"
#include "UQueryExpression.h"

namespace
{
constexpr const char* kPictureTable = "RptTemplateData";
constexpr const char* kPictureName = "PictureName";
constexpr const char* kPictureType = "PictureType";
// The picture type of the pictures asked for, bound as ?1.
constexpr int32_t kSyncedPictureType = 1;
constexpr const char* kPictureTypeTerm = "PictureType=?1";

// The caller's condition with the picture-type term for the life of the
// object; the condition as it was afterwards, however the scope is left.
class ScopedPictureTypeTerm
{
public:
    // The copy is taken in the initialiser list, before the body adds the term, so m_Saved holds
    // the condition without it.
    explicit ScopedPictureTypeTerm(UQueryExpression& condition) : m_Condition(condition), m_Saved(condition)
    {
        m_Condition.And(UQueryExpression::SqlExp(kPictureTypeTerm));
    }
    ~ScopedPictureTypeTerm() { m_Condition = m_Saved; }
    ScopedPictureTypeTerm(const ScopedPictureTypeTerm&) = delete;
    ScopedPictureTypeTerm& operator=(const ScopedPictureTypeTerm&) = delete;

private:
    UQueryExpression& m_Condition;
    const UQueryExpression m_Saved;
};
} // namespace

const char* UMeasDBInterface::GetRptTemplateDataPictureName() { return kPictureName; }

bool UMeasDBInterface::SyncSeriesInfo(UQueryExpression* p_condition, std::string& str_names,
                                      const std::string& str_path, const PrepareFunc& prepare)
{
    // Opening a path where there is no file would make an empty store.
    if (!UFsObj().IsFileExist(str_path.c_str()))
        return false;
    UDBSession session(str_path.c_str());
    if (!session.IsDBOpenSuccess())
        return false;
    // Runs before the first query, so whatever the caller sets up on the connection holds for both
    // queries below.
    if (prepare)
        prepare(session);

    // One bound value serves both queries, since each contains the term with ?1 exactly once.
    const UDBValuePair type_value(kPictureType, kSyncedPictureType);
    UDBPropertyExp table_order;
    // SQL promises no row order without an order clause; the joined names would otherwise be free
    // to change between calls.
    table_order.SetAscOrder("rowid");
    UQueryExpression type_only;
    type_only.And(UQueryExpression::SqlExp(kPictureTypeTerm));
    std::string str_found;
    UDBRecordSet* p_rows = session.GetRecordSet(kPictureTable, kPictureName, &type_only, &table_order, &type_value, 1);
    for (; p_rows != nullptr && !p_rows->AtEnd(); p_rows->StepRow())
        str_found += p_rows->ReadString(0, "");
    // The first query is finished before the second one starts on the same session.
    session.Finalize();

    UQueryExpression no_condition;
    UQueryExpression& condition = p_condition != nullptr ? *p_condition : no_condition;
    bool b_found = false;
    {
        // The inner block ends the term's life before the function returns, so the caller gets the
        // condition back unchanged. No order is given because only the presence of a row counts.
        const ScopedPictureTypeTerm with_type(condition);
        p_rows = session.GetRecordSet(kPictureTable, kPictureName, &condition, nullptr, &type_value, 1);
        b_found = p_rows != nullptr && !p_rows->AtEnd();
        session.Finalize();
    }
    session.CloseDatabase();
    // Appended last, so the early returns above leave the caller's text alone.
    str_names += str_found;
    return b_found;
}

bool UMeasDBInterface::IsHasData(const std::string& str_path, int32_t n_exam_index)
{
    UDBMeasManage* p_current = UMeasDataManager::Instance()->GetCurMeasDB();
    // An exam that is currently loaded is answered by its own store, even when no file exists at
    // the path.
    if (p_current != nullptr && p_current->GetPatientInfo().m_nPatientKey == n_exam_index)
        return p_current->HasDataInDB();
    if (!UFsObj().IsFileExist(str_path.c_str()))
        return false;
    UMeasDBService store(str_path.c_str());
    return store.HasDataInDB();
}

bool UMeasDBInterface::IsHasDataInMeasDB()
{
    UDBMeasManage* p_current = UMeasDataManager::Instance()->GetCurMeasDB();
    return p_current != nullptr && p_current->HasDataInDB();
}

bool UMeasDBInterface::IsMeasDataChanged()
{
    UDBMeasManage* p_current = UMeasDataManager::Instance()->GetCurMeasDB();
    return p_current != nullptr && p_current->MeasDataChanged();
}
