/*
 * Replaces the contents of five OB formula tables with the object's own copies, one fresh record
 * per item or preset. Save sets the order: all deletions come first, then the base class's save,
 * then the GA, FG and FW lists, the single settings and the SD presets. Each step answers with a
 * bool and the first failure ends the chain, so the tables after it stay unwritten. Saving leaves
 * the copies unchanged.
 */
#include "UObFormulaSaver.h"

#include "UDBSession.h"
#include "UOBFGFormulaMapPersist.h"
#include "UOBFWFormulaMapPersist.h"
#include "UOBFormulaSDPresetPersist.h"
#include "UOBGAFormulaMapPersist.h"

namespace
{
// One row per item, numbered by its position in the list.
template <class Record>
bool PumpItems(UDBSession* p_session, const std::vector<Ob_Formula_Item>& vec_items)
{
    // An empty list writes nothing and succeeds. The third entry is stored with nIndexN 2, so an
    // item that occurs twice gives two rows that differ in position.
    for (size_t i = 0; i < vec_items.size(); ++i)
    {
        Record row;
        row.m_Data.nIndexN = static_cast<int32_t>(i);
        row.m_Data.nItemId = vec_items[i].nMeasId;
        row.m_Data.strDefaultFormaulId = vec_items[i].strAuthorId;
        row.m_Data.bIsDisplay = vec_items[i].IsDisplay;
        row.m_Data.bIsItemIntrinsic = vec_items[i].IsItemIntrinsic;
        if (!p_session->Save(&row))
            return false;
    }
    return true;
}
} // namespace

// The lists come by value and are moved on, so a caller that passes its own list keeps it, and
// later changes there do not reach this object.
UObFormulaSaver::UObFormulaSaver(std::vector<Ob_Formula_Item> vec_ga, std::vector<Ob_Formula_Item> vec_fg,
                                 std::vector<Ob_Formula_Item> vec_fw, const UOBSingleValuePersist& single,
                                 std::vector<UOBFormulaSDPreset> vec_sd)
    : m_vecGA(std::move(vec_ga)), m_vecFG(std::move(vec_fg)), m_vecFW(std::move(vec_fw)), m_SingleValue(single),
      m_vecSDPresets(std::move(vec_sd))
{
}

// The base is default-constructed: only the data to be written is copied from the other object, no
// base state.
UObFormulaSaver::UObFormulaSaver(const UObFormulaSaver& other)
    : UPresetDataSaver(), m_vecGA(other.m_vecGA), m_vecFG(other.m_vecFG), m_vecFW(other.m_vecFW),
      m_SingleValue(other.m_SingleValue), m_vecSDPresets(other.m_vecSDPresets)
{
}

UObFormulaSaver::UObFormulaSaver(UObFormulaSaver&& other) noexcept
    : UPresetDataSaver(), m_vecGA(std::move(other.m_vecGA)), m_vecFG(std::move(other.m_vecFG)),
      m_vecFW(std::move(other.m_vecFW)), m_SingleValue(other.m_SingleValue),
      m_vecSDPresets(std::move(other.m_vecSDPresets))
{
}

// Assignment likewise replaces only the data to be written and leaves the base part of this object
// as it was.
UObFormulaSaver& UObFormulaSaver::operator=(const UObFormulaSaver& other)
{
    m_vecGA = other.m_vecGA;
    m_vecFG = other.m_vecFG;
    m_vecFW = other.m_vecFW;
    m_SingleValue = other.m_SingleValue;
    m_vecSDPresets = other.m_vecSDPresets;
    return *this;
}

UObFormulaSaver& UObFormulaSaver::operator=(UObFormulaSaver&& other) noexcept
{
    m_vecGA = std::move(other.m_vecGA);
    m_vecFG = std::move(other.m_vecFG);
    m_vecFW = std::move(other.m_vecFW);
    m_SingleValue = other.m_SingleValue;
    m_vecSDPresets = std::move(other.m_vecSDPresets);
    return *this;
}

UObFormulaSaver::~UObFormulaSaver() = default;

bool UObFormulaSaver::Save(UDBSession* p_session)
{
    if (p_session == nullptr)
        return false;
    for (const char* sz_table : {"OB_GAMap", "OB_FGMap", "OB_FWMap", "OB_SingleValue", "OB_FormulaSDPreset"})
        if (!p_session->Delete(sz_table, nullptr))
            return false;
    // Written as a new row: the copy may carry the row id it was read with.
    UOBSingleValuePersist single(m_SingleValue);
    single.SetRowData(0);
    // The operands run from left to right and stop at the first false.
    return UPresetDataSaver::Save(p_session) && DoPumpGATable(p_session) && DoPumpFGTable(p_session) &&
           DoPumpFWTable(p_session) && p_session->Save(&single) && DoPumpSDPresetsTable(p_session);
}

bool UObFormulaSaver::DoPumpGATable(UDBSession* p_session) const { return PumpItems<UOBGAFormulaMapPersist>(p_session, m_vecGA); }

bool UObFormulaSaver::DoPumpFGTable(UDBSession* p_session) const { return PumpItems<UOBFGFormulaMapPersist>(p_session, m_vecFG); }

bool UObFormulaSaver::DoPumpFWTable(UDBSession* p_session) const { return PumpItems<UOBFWFormulaMapPersist>(p_session, m_vecFW); }

bool UObFormulaSaver::DoPumpSDPresetsTable(UDBSession* p_session) const
{
    // Unlike the item rows, these carry no position, so the list order is not stored.
    for (const UOBFormulaSDPreset& sd : m_vecSDPresets)
    {
        UOBFormulaSDPresetPersist row;
        row.m_Data.nItemId = sd.nItemId;
        row.m_Data.strAuthorId = sd.strAuthorId;
        row.m_Data.nTableType = sd.eTableType;
        row.m_Data.nSDType = sd.nSDType;
        if (!p_session->Save(&row))
            return false;
    }
    return true;
}
