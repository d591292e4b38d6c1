/*
 * Stores automatic analysis results as measurement records: each value's item id is looked up by a
 * name built or listed here, a record is filled for that id, and the record goes to the current
 * exam's store. Follicle values are told apart by a side qualifier and carry their own units. Vena
 * cava and B-line values carry a sequence index instead and take unit and source from the item
 * definition. Old follicle and B-line zone values are cleared before new ones are written. The
 * vena cava and B-line saves each run inside one store transaction, the follicle save does not.
 */
#include "UAutoFollicleMeasInterface.h"

#include "KEEN_B_LINES.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataInfo.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"
#include "UValueWithUnit.h"

#include <array>
#include <map>

namespace
{
constexpr int32_t kMaxFollicleNumber = 16;
// These must stay the same suffixes that SaveAutoFollicleData writes; a suffix saved but not
// listed here would survive ClearData and mix with the next analysis.
constexpr std::array<const char*, 5> kFollicleSuffixes = {"L", "W", "H", "MeanDiam", "Vol"};
// Records of automatic follicle values carry this source.
constexpr int32_t kFollicleSource = 5;
// Source and unit of a value whose id names no item definition.
constexpr int32_t kNoItemSource = 18;
constexpr UnitType kNoUnit = 13000;
constexpr int32_t kLastBLineZoneIndex = 11;

constexpr const char* kIVCIndexItem = "CAR.KeenIVC.DMAX";
constexpr const char* kIVCBreathItem = "CAR.KeenIVC.Breath.Style";
constexpr const char* kBLineSumItem = "CAR.KeenBLine.Diagnosis.Sum";

UDBMeasManage* CurrentStore() { return UMeasDataManager::Instance()->GetCurMeasDB(); }

// 0 or less when the definition graph has no such item.
int32_t ItemIdOf(const std::string& str_name) { return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_name); }

// A record of one value as every automatic save writes it; the caller sets
// source, qualifier, sequence, scan mode and the entry's unit, type, flag
// and value.
UUnivMeasData MakeRecord(int32_t n_item_id)
{
    UUnivMeasData data;
    data.m_nOpId = -1;
    data.m_uid = UGUID(0);
    data.m_nItemId = n_item_id;
    data.m_bValid = true;
    data.m_nEdited = 0;
    UResultDataItem entry;
    entry.m_nKind = 0;
    entry.m_nExtra = 0;
    // The record leaves here with exactly one entry, which is why the callers may use front()
    // without a check.
    data.m_vecData.push_back(entry);
    return data;
}

// The record of a value saved by index: the item definition gives source
// and unit.
UUnivMeasData MakeIndexedRecord(int32_t n_index, int32_t n_item_id, int32_t n_value_type)
{
    UUnivMeasData data = MakeRecord(n_item_id);
    const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    // An id without a definition still yields a record, with the fallback source and unit, whereas
    // the follicle SaveData refuses to save in that case.
    data.m_nItemParam = p_def != nullptr ? p_def->getParameter(1) : kNoItemSource;
    data.m_nMeasSequence = n_index;
    data.m_nScanMode = -1;
    UResultDataItem& entry = data.m_vecData.front();
    entry.m_nUnit = p_def != nullptr ? p_def->GetUnit() : kNoUnit;
    // The type tells which member holds the value: the overloads below pass 0 for fValue, 1 for
    // nValue and 2 for m_strText, so type and member must be changed together.
    entry.m_nValueType = n_value_type;
    entry.m_nDataFlag = 2;
    return data;
}

// Each text followed by ";", the last ";" removed.
std::string JoinTexts(const std::vector<std::string>& vec_texts)
{
    std::string str_joined;
    for (const std::string& str_text : vec_texts)
        str_joined += str_text + ";";
    // {"a", "b"} gives "a;b;" and then "a;b". An empty list leaves the string empty, and pop_back
    // on an empty string is undefined, hence the check.
    if (!str_joined.empty())
        str_joined.pop_back();
    return str_joined;
}

void ClearAllValues(UDBMeasManage* p_store, int32_t n_item_id, const std::string& str_qualifier)
{
    UMeasDataInfo info;
    info.m_strQualifier = str_qualifier;
    info.m_nItemId = n_item_id;
    info.m_nDataItemId = 0;
    // The wildcard index clears the item at whatever sequence it was stored; the qualifier limits
    // the clearing to one follicle side, or is empty for the B-line items.
    info.m_nIndex = UMeasDataInfo::ANY_INDEX;
    info.m_uControllerUID = UGUID(0);
    p_store->ClearDataItem(&info);
}
} // namespace

bool UAutoFollicleMeasInterface::SaveAutoFollicleData(const std::vector<UFollicleData>& vec_follicles)
{
    UDBMeasManage* p_store = CurrentStore();
    if (p_store == nullptr)
        return false;
    bool b_saved = true;
    // One flag per side, so that the second and later follicles of a side do not wipe the ones
    // just saved.
    bool b_left_cleared = false;
    bool b_right_cleared = false;
    for (const UFollicleData& follicle : vec_follicles)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_LOC, follicle.eSide);
        // Each side's earlier analysis goes before its first new follicle,
        // also after a failed save.
        if (follicle.eSide == QUAL_LOC_LEFT && !b_left_cleared)
        {
            ClearData(QUAL_LOC_LEFT);
            b_left_cleared = true;
        }
        else if (follicle.eSide == QUAL_LOC_RIGHT && !b_right_cleared)
        {
            ClearData(QUAL_LOC_RIGHT);
            b_right_cleared = true;
        }
        // The loop goes on after a failure instead of returning, so that a side first met later in
        // the list still loses its outdated values. With a failed left follicle followed by a
        // right one, the right side is cleared but nothing is written to it.
        if (!b_saved)
            continue;
        const int32_t n = follicle.nNumber;
        // The && chain stops at the first value that fails; the values of this follicle written
        // before it stay in the store.
        b_saved = SaveData(p_store, qualifier, n, "L", follicle.length) &&
                  SaveData(p_store, qualifier, n, "W", follicle.width) &&
                  SaveData(p_store, qualifier, n, "H", follicle.height) &&
                  SaveData(p_store, qualifier, n, "MeanDiam", follicle.meanDiameter) &&
                  SaveData(p_store, qualifier, n, "Vol", follicle.volume);
    }
    return b_saved;
}

void UAutoFollicleMeasInterface::SaveKeenIVCData()
{
    UDBMeasManage* p_store = CurrentStore();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_store == nullptr || p_img == nullptr)
        return;
    // The early returns lie before this line and the loop below only uses continue, so the
    // transaction started here reaches its commit.
    p_store->StartTransaction();
    UDBInterface db(p_store);
    const UMeasQualifier no_qualifier;
    // The free index is asked for once, on the DMAX item, and used for all values of this run. If
    // it is 2, then DMIN, CI, DI, V and the breath style also go to 2 and can be read as one set.
    const int32_t n_index = db.GetAvailableIndex(ItemIdOf(kIVCIndexItem), &no_qualifier);

    using Getter = void (UMeasImgInterface::*)(std::vector<int>&);
    const std::array<std::pair<const char*, Getter>, 5> results = {{
        {"CAR.KeenIVC.DMAX", &UMeasImgInterface::GetIVCDmax},
        {"CAR.KeenIVC.DMIN", &UMeasImgInterface::GetIVCDmin},
        {"CAR.KeenIVC.CI", &UMeasImgInterface::GetIVCCI},
        {"CAR.KeenIVC.DI", &UMeasImgInterface::GetIVCDI},
        {"CAR.KeenIVC.V", &UMeasImgInterface::GetIVCV},
    }};
    for (const auto& [sz_name, getter] : results)
    {
        std::vector<int> vec_values;
        (p_img->*getter)(vec_values);
        const int32_t n_item_id = ItemIdOf(sz_name);
        if (n_item_id <= 0)
            continue;
        if (vec_values.empty())
        {
            // No such result in this analysis: nothing may stay at its place.
            p_store->clearSpecialIndexDataById(n_item_id, n_index);
            continue;
        }
        // Only the first value of the list is stored. The cast selects the float overload; a plain
        // int would pick the integer one and be stored with value type 1.
        SaveData(p_store, n_index, n_item_id, static_cast<float>(vec_values.front()));
        p_store->UpdateItemDisplayState(n_item_id);
    }
    const int32_t n_breath_id = ItemIdOf(kIVCBreathItem);
    // The cast to int32_t selects the integer overload, so the breath type is stored as a number.
    if (n_breath_id > 0)
        SaveData(p_store, n_index, n_breath_id, static_cast<int32_t>(p_img->GetBreathType()));
    p_store->CommitTransaction();
}

void UAutoFollicleMeasInterface::SaveKeenBLinesData()
{
    UDBMeasManage* p_store = CurrentStore();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_store == nullptr || p_img == nullptr)
        return;
    std::map<KEEN_B_LINE_INDEX, KEEN_B_LINES> map_zones;
    std::string str_diagnosis;
    // Nothing has been cleared yet at this point, so a missing result leaves the stored B-line
    // values as they are.
    if (!p_img->GetKeenBLinesResult(map_zones, str_diagnosis))
        return;
    p_store->StartTransaction();
    const int32_t n_sum_id = ItemIdOf(kBLineSumItem);
    if (!str_diagnosis.empty() && n_sum_id > 0)
        SaveData(p_store, 0, n_sum_id, str_diagnosis);

    const int n_count = p_img->GetKeenBLinesPointCount();
    // The point count may exceed the zones that have items, so the index is also capped at 11, the
    // last zone.
    for (int i = 0; i < n_count && i <= kLastBLineZoneIndex; ++i)
    {
        const auto it = map_zones.find(i);
        if (it == map_zones.end())
            continue;
        const KEEN_B_LINES& zone = it->second;
        // Index 0 gives "1R", 1 gives "1L" and 11 gives "6L", as 11 / 2 + 1 is 6 and 11 is odd.
        // With the kind "Lines." the item name becomes "CAR.KeenBLine.Lines.1R".
        const std::string str_zone = std::to_string(i / 2 + 1) + (i % 2 == 0 ? "R" : "L");
        for (const char* sz_kind : {"Lines.", "Percent.", "Score.", "Img.", "Diagnosis."})
        {
            // The copy into a std::string makes the comparisons below compare text; on const char*
            // they would compare addresses.
            const std::string str_kind = sz_kind;
            const int32_t n_item_id = ItemIdOf("CAR.KeenBLine." + str_kind + str_zone);
            if (n_item_id <= 0)
                continue;
            // Clearing comes before the choice of value, so a zone whose image or diagnosis list
            // is empty this time ends up without a value rather than with the previous one.
            ClearAllValues(p_store, n_item_id, std::string());
            if (str_kind == "Lines.")
                SaveData(p_store, 0, n_item_id, static_cast<int32_t>(zone.nLines));
            else if (str_kind == "Percent.")
                SaveData(p_store, 0, n_item_id, zone.fPercent);
            else if (str_kind == "Score.")
                SaveData(p_store, 0, n_item_id, zone.strScore);
            else if (str_kind == "Img.")
            {
                if (!zone.vecImages.empty())
                    SaveData(p_store, 0, n_item_id, JoinTexts(zone.vecImages));
            }
            else if (!zone.vecDiagnoses.empty())
                SaveData(p_store, 0, n_item_id, JoinTexts(zone.vecDiagnoses));
            p_store->UpdateItemDisplayState(n_item_id);
        }
    }
    if (n_sum_id > 0)
        p_store->UpdateItemDisplayState(n_sum_id);
    p_store->CommitTransaction();
}

bool UAutoFollicleMeasInterface::SaveData(UDBMeasManage* p_store, const UMeasQualifier& qualifier, int32_t n_number,
                                          const char* sz_suffix, const UValueWithUnit& value)
{
    // Number 3 with suffix "Vol" looks up "GYN.AutoFollicle3.Vol". A name that is not defined
    // counts as a failed save and ends the saving in SaveAutoFollicleData.
    const int32_t n_item_id = ItemIdOf("GYN.AutoFollicle" + std::to_string(n_number) + "." + sz_suffix);
    if (n_item_id <= 0)
        return false;
    const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    if (p_def == nullptr)
        return false;
    UUnivMeasData data = MakeRecord(n_item_id);
    data.m_nItemParam = kFollicleSource;
    data.m_strQualifier = qualifier.GetQualifier();
    data.m_nMeasSequence = 0;
    data.m_nScanMode = 0;
    UResultDataItem& entry = data.m_vecData.front();
    entry.m_nUnit = value.eUnit;
    entry.m_nValueType = 0;
    // The flag is worked out by the definition from value and unit together, so both must be the
    // ones stored in this entry.
    entry.m_nDataFlag = p_def->GetDataValidFlag(value.fValue, value.eUnit);
    entry.m_value.fValue = value.fValue;
    const bool b_saved = p_store->SaveData(&data, true, nullptr);
    // The display state is refreshed whether or not the save succeeded; the result is kept aside
    // for the caller.
    p_store->UpdateItemDisplayState(n_item_id);
    return b_saved;
}

bool UAutoFollicleMeasInterface::SaveData(UDBMeasManage* p_store, int32_t n_index, int32_t n_item_id, float f_value)
{
    UUnivMeasData data = MakeIndexedRecord(n_index, n_item_id, 0);
    data.m_vecData.front().m_value.fValue = f_value;
    return p_store->SaveData(&data, true, nullptr);
}

bool UAutoFollicleMeasInterface::SaveData(UDBMeasManage* p_store, int32_t n_index, int32_t n_item_id,
                                          int32_t n_value)
{
    UUnivMeasData data = MakeIndexedRecord(n_index, n_item_id, 1);
    data.m_vecData.front().m_value.nValue = n_value;
    return p_store->SaveData(&data, true, nullptr);
}

bool UAutoFollicleMeasInterface::SaveData(UDBMeasManage* p_store, int32_t n_index, int32_t n_item_id,
                                          const std::string& str_value)
{
    UUnivMeasData data = MakeIndexedRecord(n_index, n_item_id, 2);
    data.m_vecData.front().m_strText = str_value;
    return p_store->SaveData(&data, true, nullptr);
}

void UAutoFollicleMeasInterface::ClearData(QUAL_LOC_ENUM e_side)
{
    UDBMeasManage* p_store = CurrentStore();
    if (p_store == nullptr)
        return;
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, e_side);
    // The qualifier is built the same way as in SaveAutoFollicleData, so the clearing matches the
    // values of this side and leaves the other side alone.
    const std::string str_qualifier = qualifier.GetQualifier();
    for (int32_t n = 1; n <= kMaxFollicleNumber; ++n)
    {
        for (const char* sz_suffix : kFollicleSuffixes)
        {
            // All 16 numbers times 5 suffixes are tried, not just the numbers of the new analysis:
            // if the last run found five follicles and this one three, numbers 4 and 5 must go as
            // well.
            const int32_t n_item_id = ItemIdOf("GYN.AutoFollicle" + std::to_string(n) + "." + sz_suffix);
            if (n_item_id > 0)
                ClearAllValues(p_store, n_item_id, str_qualifier);
        }
    }
}
