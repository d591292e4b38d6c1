/*
 * Walks the report studies of a template and clears each item they cover from the store, provided
 * the study or op holding it fits the module. The data cache is refreshed first, because it
 * decides which standard studies and ops are visited at all. Each item reached goes through one
 * routine that chooses how it is cleared: in the patient information, per qualifier, or plainly.
 * Emergency findings and the template's assigned results are cleared after the walk.
 */
#include "UClearMeasDataByTemplateProxy.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UEMDefine.h"
#include "UMeasDataCachePool.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UParseReportTemplate.h"
#include "UReportDataFilterBase.h"
#include "UReportStudyWalker.h"
#include "UReportTemplate.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kModuleSTE = 5;
constexpr int32_t kModuleStrain = 6;
constexpr int32_t kQualifierParam = 4;
constexpr int32_t kIntValueType = 7;

// The KeenVTI items cleared with their report study.
constexpr const char* kKeenVTIItems[] = {"CAR.KeenVTI.LVOT.Time.Date", "CAR.KeenVTI.LVOT.Time.Time",
                                         "CAR.KeenVTI.LVOT.Vmax"};

// Both ends are inclusive, as the loop in ClearEMData runs up to and including nLast.
struct EMRange
{
    const char* szId;
    int32_t nFirst;
    int32_t nLast;
};
constexpr EMRange kEMRanges[] = {{"EM_OB", 2100, 2109}, {"EM_ABD", 2200, 2207}, {"EM_SF", 2300, 2302},
                                 {"EM_VAS", 2400, 2423}};
// Used for an EM template whose id matches no entry of the table above.
constexpr EMRange kEMOtherRange = {"", 2001, 2007};
// The EM findings stored per fetus.
constexpr int32_t kEMFetusFirst = 2100;
constexpr int32_t kEMFetusLast = 2104;

// The item is recognised by its caption, so the caption and the translation of "RAP" must come out
// in the same language.
bool IsRAPItem(const UBaseMeasItemDefEx* p_item)
{
    return p_item != nullptr && UReportDataFilterBase::Translate("RAP") == p_item->GetCaption();
}
} // namespace

// Both comparisons must hold: module 5 takes only (true, false), module 6 only (false, true), and
// any other module only (false, false). Marks of (true, true) fit no module.
bool UClearMeasDataByTemplateProxy::FitsModule(bool b_ste, bool b_strain) const
{
    return (m_nModule == kModuleSTE) == b_ste && (m_nModule == kModuleStrain) == b_strain;
}

bool UClearMeasDataByTemplateProxy::FitsModule(UBaseMeasRptStudyDef* p_study) const
{
    const int32_t n_id = p_study->GetNodeId();
    return FitsModule(UReportDataFilterBase::IsSTERptStudy(n_id), UReportDataFilterBase::IsStrainRptStudy(n_id));
}

void UClearMeasDataByTemplateProxy::Execute()
{
    if (m_pDBInterface == nullptr)
        return;
    UMeasDataCachePool* p_cache = UMeasDataCachePool::GetInstance();
    p_cache->UpdateDataCache(m_pDBInterface);
    UReportStudyWalker walker;
    walker.enterStudy = [this, p_cache](UBaseMeasRptStudyDef* p_study) {
        // A non-standard study is entered without the data or module test, which is why onItem
        // tests the module again before it clears anything.
        if (!p_study->IsStandard())
            return true;
        return p_cache->HasDataOfStudy(p_study->GetNodeId(), nullptr) && FitsModule(p_study);
    };
    walker.onItem = [this](int32_t n_item, UBaseMeasRptStudyDef* p_study) {
        if (FitsModule(p_study))
            ClearItem(n_item);
    };
    walker.onOp = [this, p_cache](UBaseMeasOpDef* p_op) {
        const int32_t n_op = p_op->GetNodeId();
        if (!p_cache->HasDataOfOp(n_op, nullptr) ||
            !FitsModule(UMeasDefFacade::IsElasAppSTEOp(n_op), UMeasDefFacade::IsElasAppStrainOp(n_op)))
            return;
        for (int32_t n_item : UReportStudyWalker::GetOpResultItems(p_op))
            ClearItem(n_item);
    };
    // These items are looked up by unique name once the sub-study is done; a name without a
    // positive id is skipped.
    walker.afterSubStudy = [this](UBaseMeasRptStudyDef* p_study) {
        if (!UMeasDefFacade::IsKeenVTIReportStudy(p_study->GetNodeId()))
            return;
        for (const char* sz_name : kKeenVTIItems)
        {
            const int32_t n_item = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(sz_name);
            if (n_item > 0)
                ClearItem(n_item);
        }
    };
    for (UBaseMeasRptStudyDef* p_study : UReportStudyWalker::GetTemplateStudies(m_pTemplate))
    {
        if (walker.enterStudy(p_study))
            walker.Walk(p_study);
    }
    ClearEMData();
    if (m_pTemplate != nullptr && m_pDBInterface->GetDataSource() != nullptr)
        m_pDBInterface->GetDataSource()->ClearAssignedData(m_pTemplate->GetName());
}

// The RAP test comes first because that value is held in the patient information and ClearData
// would not hand it back to the caller.
void UClearMeasDataByTemplateProxy::ClearItem(int32_t n_item)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item);
    if (p_item == nullptr)
        return;
    if (IsRAPItem(p_item))
    {
        ClearRAPItem(n_item);
        return;
    }
    if (p_item->getParameter(kQualifierParam) >= 1)
    {
        std::vector<UMeasQualifier> vec_qualifiers;
        UParseReportTemplate::ComposeItemQualifier(p_item, m_nFetus, vec_qualifiers);
        for (UMeasQualifier& qualifier : vec_qualifiers)
            m_pDBInterface->ClearData(n_item, &qualifier);
        return;
    }
    m_pDBInterface->ClearData(n_item, nullptr);
    // A companion id of zero or below means there is none, so up to three ids are cleared here.
    const auto parts = UReportDataFilterBase::GetCMPRCompanionIds(n_item);
    for (int32_t n_part : {parts.first, parts.second})
    {
        if (n_part > 0)
            m_pDBInterface->ClearData(n_part, nullptr);
    }
}

// The old value is read before -1 overwrites it, since the record must carry what was removed. The
// record is rebuilt from scratch, so a further call replaces the earlier one.
void UClearMeasDataByTemplateProxy::ClearRAPItem(int32_t n_item)
{
    int32_t n_value = 0;
    int32_t n_unit = 0;
    m_pDBInterface->GetPatientInfoById(n_item, n_value, n_unit);
    m_RAPRecord = UUnivMeasData();
    m_RAPRecord.m_nItemId = n_item;
    m_RAPRecord.m_nMeasSequence = 0;
    m_RAPRecord.m_nEdited = 1;
    m_RAPRecord.m_bValid = true;
    UResultDataItem entry = UResultDataItem::Make(0, n_unit, kIntValueType, 3);
    entry.m_value.nValue = n_value;
    m_RAPRecord.m_vecData.push_back(entry);
    m_pDBInterface->SetPatientInfoById(n_item, -1);
}

void UClearMeasDataByTemplateProxy::ClearEMData()
{
    if (m_pTemplate == nullptr || !UEMDefine::IsEMRptTemplateId(m_pTemplate->GetId()))
        return;
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    if (p_store == nullptr)
        return;
    EMRange range = kEMOtherRange;
    for (const EMRange& r : kEMRanges)
    {
        if (std::strcmp(r.szId, m_pTemplate->GetId()) == 0)
            range = r;
    }
    UMeasQualifier fetus;
    fetus.SetValueByCategory(QUAL_FETUS, m_nFetus);
    const std::string str_fetus = fetus.CreateQualifierString();
    for (int32_t n = range.nFirst; n <= range.nLast; ++n)
    {
        // For EM_OB, 2100 to 2104 are cleared only for the current fetus and 2105 to 2109 without
        // a qualifier. The other ranges lie outside 2100 to 2104 and never use the fetus.
        if (n >= kEMFetusFirst && n <= kEMFetusLast)
            p_store->ClearAnalysisData(std::to_string(n), str_fetus);
        else
            p_store->ClearAnalysisData(std::to_string(n));
    }
}
