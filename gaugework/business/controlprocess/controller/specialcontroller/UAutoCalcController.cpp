/*
 * Completes lists of automatic measurement records and stores the KeenVTI ones. HandleSyncMessage
 * is the way in: an incoming list or a VTI refresh goes through CompleteRecords, which fills the
 * diameter, calculates derived items with CalcVolFlow and GetCalcResult, and hands each record to
 * SetResult before NotifyResult. Formula variables come from the current records, the measurement
 * database, the patient data or UMeasParamMng. The ids in m_ids must be resolved before records
 * are matched, and m_pDataInProcess marks a running CompleteRecords pass.
 */
#include "UAutoCalcController.h"

#include "UBSACalculator.h"
#include "UBaseMeasItemDefEx.h"
#include "UCalculator.h"
#include "UControllerDataStrategy.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UException.h"
#include "UImageDateTime.h"
#include "UMeasConfig.h"
#include "UMeasControlRootElement.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasStepController.h"
#include "UMessage.h"
#include "USysTimer.h"
#include "UVarTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr UnitType kAutoCalcCineDiamUnit = 3001;
constexpr UnitType kAutoCalcBSAUnit = 2000;
// Cine values at or below this count as absent, so neither zero nor a negative number enters a
// formula.
constexpr float kAutoCalcCineMin = 0.00001F;
constexpr double kAutoCalcLimitSlack = 0.000001;
// SaveTrendValue writes this flag and FillLVOTDiam requires it, so diameters saved here pass the
// check there.
constexpr int32_t kAutoCalcStoredValid = 2;

UMeasDefManagerEx* AutoCalcDefs()
{
    return UMeasDefManagerEx::GetInstance();
}

// The id of a measurement item (node kinds 20 to 27) by its unique name;
// 0 when the graph holds none.
int32_t AutoCalcItemId(const char* sz_name)
{
    // A name may belong to a node that is not a measurement item, so the id must also be found by
    // GetItemById. Because failure gives 0, callers test ids for being positive before comparing
    // them.
    const int32_t n_id = AutoCalcDefs()->GetIdByUniqueName(sz_name);
    return n_id > 0 && AutoCalcDefs()->GetItemById(n_id) != nullptr ? n_id : 0;
}

UnitType AutoCalcItemUnit(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = AutoCalcDefs()->GetItemById(n_item_id);
    return p_item != nullptr ? p_item->GetUnit() : 13000;
}

// The first value entry of kind 0, or null.
const UResultDataItem* AutoCalcPlainEntry(const UUnivMeasData& data)
{
    for (const UResultDataItem& entry : data.m_vecData)
    {
        if (entry.m_nKind == 0)
            return &entry;
    }
    return nullptr;
}

void AutoCalcMilliseconds(const UDateTime& now, UImageDateTime& stamp)
{
    stamp.nDay = now.Date().GetJulian();
    // Counts from midnight: 01:02:03.004 gives (62 * 60 + 3) * 1000 + 4 = 3723004.
    stamp.nMSecOfDay = ((now.Hour() * 60 + now.Minute()) * 60 + now.Second()) * 1000 + now.MSecond();
}
} // namespace

UAutoCalcController::UAutoCalcController(UObject* p_parent, const UControllerCreateInfo& info)
    : UBaseMeasController(p_parent, info)
{
    // The root subscribes the controller it made to the published messages
    // it serves; subscribing here as well would deliver each one twice.
}

UAutoCalcController::~UAutoCalcController()
{
    // The two controller strategies come from the root and belong to this
    // controller; the save strategy goes with the base.
    delete GetDefaultStrategy();
    // Both getters may return the same object; the comparison keeps it from being deleted twice.
    if (GetCandidateStrategy() != GetDefaultStrategy())
        delete GetCandidateStrategy();
}

UBaseMeasController* UAutoCalcController::Create(UObject* p_parent, const UControllerCreateInfo& info)
{
    return new UAutoCalcController(p_parent, info);
}

// Hands the root Create as its factory for this controller; UnregisterFromRoot puts null in its
// place.
void UAutoCalcController::RegisterWithRoot()
{
    UMeasControlRootElement::RegisterAutoCalcCreator(&UAutoCalcController::Create);
}

void UAutoCalcController::UnregisterFromRoot()
{
    UMeasControlRootElement::RegisterAutoCalcCreator(nullptr);
}

bool UAutoCalcController::IsEmptyValue(float f_value)
{
    // In single precision, as the records hold it.
    return std::fabs(f_value - s_fEmptyValue) <= 0.00001F;
}

const char* UAutoCalcController::GetClassName() const
{
    return "UAutoCalcController";
}

void UAutoCalcController::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UBaseMeasController::HandleSyncMessage(p_msg);
        return;
    }
    switch (p_msg->Message)
    {
    case s_nMsgAutoCalcData:
        HandleAutoCalcData(p_msg);
        return;
    // The saved message goes out only after SaveKeenVTIResult has returned, so a receiver that
    // reads the store finds the writes already made.
    case s_nMsgSaveKeenVTI: {
        SaveKeenVTIResult();
        UObject sender(nullptr, 0);
        sender.PublishMessage(s_nMsgKeenVTISaved, 0, 0);
        return;
    }
    case s_nMsgRefreshVTI:
    case s_nMsgCODiamFinished:
        RefreshVTIData();
        return;
    case s_nMsgOnOff:
        HandleAutoCalcOnOffChanged(p_msg->LParam != 0);
        return;
    case s_nMsgResultValid:
        HandleResultValid(p_msg->LParam != 0);
        return;
    case s_nMsgRefreshData:
        RefreshData();
        return;
    default:
        UBaseMeasController::HandleSyncMessage(p_msg);
        return;
    }
}

UAutoCalcController::ItemIds UAutoCalcController::ResolveItems()
{
    ItemIds ids;
    ids.nVolFlow = AutoCalcItemId("D.GEN.D.Trace.VolFlow");
    ids.nVolFlowTamean = AutoCalcItemId("D.GEN.D.Trace.VolFlow.TAMEAN");
    ids.nCO = AutoCalcItemId("CAR.KeenVTI.LVOT.CO");
    ids.nCI = AutoCalcItemId("CAR.KeenVTI.LVOT.CI");
    ids.nSI = AutoCalcItemId("CAR.KeenVTI.LVOT.SI");
    ids.nSV = AutoCalcItemId("CAR.KeenVTI.LVOT.SV");
    ids.nLVOTDiam = AutoCalcItemId("CAR.LVOT.Diam");
    ids.nVTI = AutoCalcItemId("CAR.KeenVTI.LVOT.VTI");
    ids.nHR = AutoCalcItemId("CAR.KeenVTI.LVOT.HR");
    ids.nVmax = AutoCalcItemId("CAR.KeenVTI.LVOT.Vmax");
    ids.nSVV = AutoCalcItemId("CAR.KeenVTI.LVOT.SVV");
    ids.nDate = AutoCalcItemId("CAR.KeenVTI.LVOT.Time.Date");
    ids.nTime = AutoCalcItemId("CAR.KeenVTI.LVOT.Time.Time");
    return ids;
}

void UAutoCalcController::ResolveItemsOnce()
{
    // The standard items of the automatic calculation do not change while
    // the definitions are loaded; an empty result is asked again.
    if (m_ids.nVolFlow > 0 || m_ids.nSV > 0)
        return;
    m_ids = ResolveItems();
}

// Either condition makes the formulas take diameter and body surface from UMeasParamMng instead of
// the database and the patient data.
bool UAutoCalcController::IsCineSource()
{
    return UMeasConfig::Instance()->IsBackApp() || UMeasParamMng::GetInstance()->GetVistelleStat();
}

bool UAutoCalcController::IsVTICalculated(int32_t n_item_id) const
{
    // Unresolved ids are 0, so without the positive test a record with id 0 would match one of
    // them.
    return n_item_id > 0 && (n_item_id == m_ids.nCO || n_item_id == m_ids.nCI || n_item_id == m_ids.nSI ||
                             n_item_id == m_ids.nSV);
}

void UAutoCalcController::HandleAutoCalcData(UMessage* p_msg)
{
    ZUF_ASSERT(p_msg);
    if (p_msg == nullptr)
        return;
    // Results kept under another item id are dropped before the new list is taken in.
    if (GetMeasId() != s_nAutoCalcItemId)
    {
        SetMeasId(s_nAutoCalcItemId);
        ClearResult();
    }
    // LParam carries the address of the sender's list. CompleteRecords writes the completed
    // records back into it, so the list must stay alive until this call returns.
    auto* p_list = reinterpret_cast<std::vector<UUnivMeasData>*>(static_cast<intptr_t>(p_msg->LParam));
    if (p_msg->WParam <= 0 || p_list == nullptr)
    {
        ClearResultWindow();
        return;
    }
    CompleteRecords(*p_list, true);
}

void UAutoCalcController::RefreshVTIData()
{
    if (!m_bOn || !m_bResultValid)
        return;
    // The controller's own results serve as the list here. Passing false leaves the volume flow
    // items to RefreshData and makes the diameter come from the database even for a cine source.
    CompleteRecords(GetResult(), false);
}

void UAutoCalcController::CompleteRecords(std::vector<UUnivMeasData>& vec_records, bool b_incoming)
{
    // Marks the pass as running, which lets PatientBSA reuse its first reading for the later
    // records.
    m_pDataInProcess = &vec_records;
    ResolveItemsOnce();
    // By index, on a copy: SetResult may write into the same list.
    for (size_t i = 0; i < vec_records.size(); ++i)
    {
        UUnivMeasData data = vec_records[i];
        const int32_t n_item = data.m_nItemId;
        const bool b_vol_flow =
            b_incoming && n_item > 0 && (n_item == m_ids.nVolFlow || n_item == m_ids.nVolFlowTamean);
        // Calculated items read their inputs from GetResult. An input therefore counts with its
        // new value only when its record stands earlier in the list and has already gone through
        // SetResult.
        if (b_vol_flow || IsVTICalculated(n_item))
            CalcVolFlow(data);
        else if (n_item > 0 && n_item == m_ids.nLVOTDiam)
            FillLVOTDiam(data, b_incoming);
        // Only a sender's list needs the copy written back; on a refresh the list is the result
        // list itself.
        if (b_incoming)
            vec_records[i] = data;
        SetResult(data);
    }
    NotifyResult();
    // Clearing both ends the pass, so the next one reads the patient again and a changed weight
    // takes effect. NotifyResult still runs inside the pass.
    m_pDataInProcess = nullptr;
    m_bBSARead = false;
}

void UAutoCalcController::RefreshData()
{
    if (!m_bOn || !m_bResultValid)
        return;
    if (GetMeasId() != s_nAutoCalcItemId)
    {
        SetMeasId(s_nAutoCalcItemId);
        ClearResult();
    }
    ResolveItemsOnce();
    // Works on the stored records by reference, so no SetResult is needed. No pass is marked here,
    // and PatientBSA reads the patient on each call.
    for (UUnivMeasData& data : GetResult())
    {
        if (data.m_nItemId > 0 && (data.m_nItemId == m_ids.nVolFlow || data.m_nItemId == m_ids.nVolFlowTamean))
            CalcVolFlow(data);
    }
    NotifyResult();
}

void UAutoCalcController::FillLVOTDiam(UUnivMeasData& data, bool b_cine_allowed) const
{
    // A record without a value entry has nowhere to take the diameter.
    if (data.m_vecData.empty())
        return;
    const UnitType e_item_unit = AutoCalcItemUnit(data.m_nItemId);
    // A cine source ends here either way: with too small a cine diameter the record keeps the
    // value it came with, and the database is not asked.
    if (b_cine_allowed && IsCineSource())
    {
        const float f_cine = UMeasParamMng::GetInstance()->GetVTICinDiam();
        if (f_cine > kAutoCalcCineMin)
            data.m_vecData.front().m_value.fValue = UUnitConverter::Convert(kAutoCalcCineDiamUnit, f_cine, e_item_unit);
        return;
    }
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return;
    UMeasDBData stored;
    const UMeasQualifier qualifier;
    // A diameter that is missing from the store or carries another flag leaves the record's own
    // value in place.
    if (!p_db->GetDataByMethod(stored, data.m_nItemId, &qualifier, MEAN_USE_LATEST) ||
        stored.GetValidFlag() != kAutoCalcStoredValid)
        return;
    const auto f_value = static_cast<float>(std::strtod(stored.GetValueStr().c_str(), nullptr));
    data.m_vecData.front().m_value.fValue = UUnitConverter::Convert(stored.GetUnit(), f_value, e_item_unit);
}

void UAutoCalcController::CalcVolFlow(UUnivMeasData& data)
{
    UBaseMeasItemDefEx* p_item = AutoCalcDefs()->GetItemById(data.m_nItemId);
    // This test must stay ahead of the static_cast below, which does not check the type itself.
    if (p_item == nullptr || !p_item->IsCalcItem())
        return;
    // Nothing to write the result into.
    if (data.m_vecData.empty())
        return;
    if (auto* p_own = dynamic_cast<UControllerDataStrategy*>(GetDefaultStrategy()))
        p_own->SetDataSource(this);
    UMeasQualifier qualifier;
    // Starts as the record's present value and is written back only on success, so a failed
    // calculation leaves the record as it was.
    float f_result = data.m_vecData.front().m_value.fValue;
    if (GetCalcResult(static_cast<UCalcItemDefEx*>(p_item), f_result, qualifier))
        data.m_vecData.front().m_value.fValue = f_result;
}

bool UAutoCalcController::PatientBSA(UDataBase* p_db, float& f_bsa)
{
    // One publication reads the patient once, however many items need it.
    if (m_pDataInProcess == nullptr || !m_bBSARead)
    {
        UMeasPatientInfoDataDef info;
        p_db->GetPatientInfo(info);
        // A weight of zero or less gives -1, which is remembered like a real result: later items
        // of the same pass fail without another patient read.
        m_fBSA = info.m_fWeight > 0.0F
                     ? UBSACalculator::CalculateVetBSA(info.m_fWeight, info.m_eWeightUnit, info.m_eVetSpecies)
                     : -1.0F;
        // Stays false outside a pass, so a value read there is not reused.
        m_bBSARead = m_pDataInProcess != nullptr;
    }
    f_bsa = m_fBSA;
    return m_fBSA > 0.0F;
}

// Fetches the item's value from the database and converts it to the requested unit. With no
// database or no stored value it returns false and leaves f_value alone.
bool UAutoCalcController::StoredValue(UDataBase* p_db, int32_t n_item_id, UnitType e_unit,
                                      const UMeasQualifier& qualifier, float& f_value)
{
    if (p_db == nullptr)
        return false;
    UDBInterface db_interface(p_db);
    UDBFloatData stored;
    db_interface.GetMeasValueByMethod(stored, n_item_id, &qualifier, MEAN_USE_LATEST);
    if (!stored.HasValue())
        return false;
    f_value = UUnitConverter::Convert(stored.GetUnit(), stored.GetValue(), e_unit);
    return true;
}

// Separates four cases for GetCalcResult: NoRecord allows a look in the store, Unset means a
// record that is invalid or lacks an entry of kind 0, Failed means outside the limits, and Set
// alone writes f_value.
UAutoCalcController::VarValue UAutoCalcController::ValueFromRecord(int32_t n_item_id, UnitType e_unit,
                                                                    const UValueWithUnit& low,
                                                                    const UValueWithUnit& high,
                                                                    float& f_value)
{
    const std::vector<UUnivMeasData>& vec_current = GetResult();
    const auto it = std::find_if(vec_current.begin(), vec_current.end(),
                                 [n_item_id](const UUnivMeasData& d) { return d.m_nItemId == n_item_id; });
    if (it == vec_current.end())
        return VarValue::NoRecord;
    const UResultDataItem* p_entry = AutoCalcPlainEntry(*it);
    if (!it->m_bValid || p_entry == nullptr)
        return VarValue::Unset;
    // Value and limits may each carry their own unit, so all three are brought to the variable's
    // unit before they are compared.
    const double v = UUnitConverter::Convert(p_entry->m_nUnit, p_entry->m_value.fValue, e_unit);
    const double lo = UUnitConverter::Convert(low.eUnit, low.fValue, e_unit);
    const double hi = UUnitConverter::Convert(high.eUnit, high.fValue, e_unit);
    // The slack widens both ends: with a lower limit of 0, a value of -0.0000005 still passes.
    const bool b_in_range = lo - kAutoCalcLimitSlack < v && v - kAutoCalcLimitSlack < hi;
    // Limits bind only when the upper one is not negative and the lower does not exceed it. With 0
    // and 10 a value of 12 fails; with -1 and -1 the same 12 is accepted.
    if (!b_in_range && hi >= 0.0 && lo <= hi)
        return VarValue::Failed;
    f_value = static_cast<float>(v);
    return VarValue::Set;
}

bool UAutoCalcController::GetCalcResult(UCalcItemDefEx* p_item, float& f_result, UMeasQualifier& qualifier)
{
    const UFormulaDefEx* p_formula_def = p_item != nullptr ? p_item->GetFormulaDef() : nullptr;
    ZUF_ASSERT(p_formula_def);
    if (p_formula_def == nullptr)
        return false;
    // Must come before the loop, because the store lookups below use this qualifier.
    ApplyItemQualifier(qualifier, p_item);
    UVarTable table;
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    const bool b_cine = IsCineSource();
    // The variables in one walk of the item's children: counting them and
    // then asking each by its place walked the children again per variable.
    std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
    p_item->GetVariableList(vec_refs);
    for (const UMeasDefStructApp::FormulaRefItem& ref : vec_refs)
    {
        const UCalcItemDefEx::Variable p_var(ref);
        const char* sz_name = p_var.GetVarName();
        ZUF_ASSERT(sz_name != nullptr && sz_name[0] != '\0');
        if (sz_name == nullptr || sz_name[0] == '\0')
            return false;
        const std::string str_name = sz_name;
        float f_value = 0.0F;
        bool b_set = false;
        if (str_name == "Area")
        {
            // The area is taken from the store alone, even for a cine source; without it the
            // calculation stops.
            b_set = StoredValue(p_db, p_var.GetId(), p_var.GetUnit(), qualifier, f_value);
            if (!b_set)
                return false;
        }
        else if (str_name == "Diam" || str_name == "LVOTd")
        {
            // The cine diameter arrives in its own fixed unit and is converted. A cine source
            // without a usable diameter fails here and does not turn to the store.
            if (b_cine)
            {
                const float f_cine = UMeasParamMng::GetInstance()->GetVTICinDiam();
                if (f_cine <= kAutoCalcCineMin)
                    return false;
                f_value = UUnitConverter::Convert(kAutoCalcCineDiamUnit, f_cine, p_var.GetUnit());
            }
            else if (!StoredValue(p_db, p_var.GetId(), p_var.GetUnit(), qualifier, f_value))
            {
                return false;
            }
            b_set = true;
        }
        else if (str_name == "BSA")
        {
            // PatientBSA uses the database pointer unchecked, so this test has to guard it.
            // Without a database, the cine value is used even when the source is not cine.
            if (p_db != nullptr && !b_cine)
            {
                float f_bsa = 0.0F;
                if (!PatientBSA(p_db, f_bsa))
                    return false;
                f_value = UUnitConverter::Convert(kAutoCalcBSAUnit, f_bsa, p_var.GetUnit());
            }
            else
            {
                const float f_cine = UMeasParamMng::GetInstance()->GetVTICinBSA();
                if (f_cine <= kAutoCalcCineMin)
                    return false;
                f_value = f_cine;
            }
            b_set = true;
        }
        else
        {
            // These four names may be read from the store when the current results hold no record
            // for them, provided the source is not cine. A missing record for another name ends
            // the calculation.
            const bool b_store_fallback = str_name == "LVOTVTI" || str_name == "LVOT_SV" || str_name == "LVOT_CO" ||
                                          str_name == "LVOT_HR";
            switch (ValueFromRecord(p_var.GetId(), p_var.GetUnit(), p_var.GetLowLimit(), p_var.GetHighLimit(),
                                    f_value))
            {
            case VarValue::Set:
                b_set = true;
                break;
            case VarValue::Unset:
                // The variable stays out of the table, and the remaining variables are still
                // gathered.
                break;
            case VarValue::Failed:
                return false;
            case VarValue::NoRecord:
                if (!b_store_fallback || p_db == nullptr || b_cine ||
                    !StoredValue(p_db, p_var.GetId(), p_var.GetUnit(), qualifier, f_value))
                    return false;
                b_set = true;
                break;
            }
        }
        if (b_set)
            table.SetVarValue(sz_name, f_value);
    }
    UCalculator calculator;
    // The only write to f_result; the earlier returns of false leave the caller's value untouched.
    f_result = calculator.Calc(p_formula_def->GetFormulaStr(), table);
    return true;
}

// Writes one value at an index chosen by the caller, which is how values of different items are
// kept on the same trend entry. Without a database nothing is written.
void UAutoCalcController::SaveTrendValue(int32_t n_item_id, float f_value, int32_t n_unit, int32_t n_index)
{
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return;
    UDBInterface db_interface(p_db);
    UMeasQualifier qualifier;
    UDBFloatData value;
    value.SetValue(f_value);
    value.SetUnit(n_unit);
    value.SetFlag(kAutoCalcStoredValid);
    db_interface.SaveFloatMeasValue(value, n_item_id, n_index, &qualifier, true, -1);
}

void UAutoCalcController::SaveKeenVTIResult()
{
    if (!m_bResultValid)
        return;
    UDBMeasManage* p_database = UMeasDataManager::Instance()->GetCurMeasDB();
    ZUF_ASSERT(p_database);
    if (p_database == nullptr)
        return;
    UDBInterface db_interface(p_database);
    UMeasQualifier qualifier;
    ResolveItemsOnce();

    // The image clock belongs to no part of this system; without its
    // answer the entry carries the time of saving.
    UImageDateTime stamp;
    // The answer is a pointer carried as an integer, and the stamp is copied from it at once. A
    // zero answer selects the system time instead.
    const long long n_answer = SendSyncMessage(s_nImageClockId, s_nMsgImageDateTime, s_nImageDateTimeKind, 0);
    if (const auto* p_clock = reinterpret_cast<const UImageDateTime*>(static_cast<intptr_t>(n_answer)))
        stamp = *p_clock;
    else
        AutoCalcMilliseconds(USysTimer::CurrentDateTime(), stamp);

    const int32_t p_meas_item = m_ids.nDate;
    const int32_t p_meas_time = m_ids.nTime;
    ZUF_ASSERT(p_meas_item);
    ZUF_ASSERT(p_meas_time);
    if (p_meas_item > 0)
    {
        // The free index is asked for the date item only and reused for the time, so both parts of
        // one stamp share an entry.
        const int32_t n_entry = db_interface.GetAvailableIndex(p_meas_item, &qualifier);
        SaveTrendValue(p_meas_item, static_cast<float>(stamp.nDay), 0, n_entry);
        if (p_meas_time > 0)
            SaveTrendValue(p_meas_time, static_cast<float>(stamp.nMSecOfDay), 0, n_entry);
    }

    int32_t n_largest = 0;
    const UUnivMeasData* p_diam = nullptr;
    UUnivMeasData diam;
    for (const UUnivMeasData& data : GetResult())
    {
        const int32_t n_item = data.m_nItemId;
        // Skips records without an id, which would otherwise match an item that was not resolved
        // and has id 0.
        if (n_item <= 0)
            continue;
        if (n_item == m_ids.nVTI || n_item == m_ids.nHR || n_item == m_ids.nVmax || n_item == m_ids.nSVV)
        {
            if (data.m_vecData.empty())
                continue;
            const UResultDataItem& first = data.m_vecData.front();
            const int32_t n_index = db_interface.GetAvailableIndex(n_item, &qualifier);
            // An empty value is not written, yet its index still counts towards n_largest below.
            if (!IsEmptyValue(first.m_value.fValue))
                SaveTrendValue(n_item, first.m_value.fValue, first.m_nUnit, n_index);
            n_largest = std::max(n_largest, n_index);
        }
        else if (n_item == m_ids.nLVOTDiam)
        {
            diam = data;
            p_diam = &diam;
        }
    }
    if (p_diam != nullptr && !p_diam->m_vecData.empty())
    {
        // Every trend entry gets a diameter, also those saved before it.
        const int32_t n_diam_next = db_interface.GetAvailableIndex(m_ids.nLVOTDiam, &qualifier);
        const UResultDataItem& first = p_diam->m_vecData.front();
        // With a next free diameter index of 3 and a largest index of 5, entries 3, 4 and 5 all
        // receive this diameter. With a next free index of 6 there is nothing to fill.
        if (n_largest >= n_diam_next && !IsEmptyValue(first.m_value.fValue))
        {
            for (int32_t n_index = n_diam_next; n_index <= n_largest; ++n_index)
                SaveTrendValue(m_ids.nLVOTDiam, first.m_value.fValue, first.m_nUnit, n_index);
        }
    }

    if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_accessor->SaveExamData();
    UMeasStepController::UpdateStoreDisplayState(GetSaveStrategy(), GetMeasId());
    if (m_ids.nSVV > 0)
        p_database->UpdateItemDisplayState(m_ids.nSVV);
}

// The argument is ignored: the base is called with true in each case.
void UAutoCalcController::SaveResult(bool)
{
    UDataBaseDataStrategy temporary;
    bool b_temporary = false;
    if (GetSaveStrategy() == nullptr)
    {
        UDBMeasManage* p_database = UMeasDataManager::Instance()->GetCurMeasDB();
        ZUF_ASSERT(p_database);
        if (p_database == nullptr)
            return;
        temporary.SetDataSource(p_database);
        // Lends the base a strategy that lives on this function's stack, used for this one save.
        ReplaceSaveStrategy(&temporary);
        b_temporary = true;
    }
    // The calculated record goes after the records it is calculated from.
    std::vector<UUnivMeasData>& vec_current = GetResult();
    const auto it = std::find_if(vec_current.begin(), vec_current.end(), [](const UUnivMeasData& d) {
        return UMeasDefFacade::IsVolFlowItem(d.m_nItemId) || UMeasDefFacade::IsKeenVTIItem(d.m_nItemId);
    });
    // Moves the first match to the end and keeps the order of the rest: A, X, B, C becomes A, B,
    // C, X.
    if (it != vec_current.end())
        std::rotate(it, it + 1, vec_current.end());
    UBaseMeasController::SaveResult(true);
    // The local strategy must be taken out before the function returns, or the base would keep a
    // pointer to a destroyed object.
    if (b_temporary)
        ReplaceSaveStrategy(nullptr);
}
