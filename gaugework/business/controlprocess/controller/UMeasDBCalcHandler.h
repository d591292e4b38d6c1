#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBCalcHandlerBase.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UMeasQualifier;
struct URelativeCalcDataInfo;

// Keeps the calculation items of one working database in step with what it
// stores and with the exam's patient information: it finds the dependent
// items through the dependency graphs and lets a prompt controller compute
// and save each of them through a strategy on the same database. It also
// keeps the fetal biophysical profile total in step with its parts.
class GAUGEWORK_EXPORT UMeasDBCalcHandler : public UMeasDBCalcHandlerBase
{
public:
    // Change flags: result index 0 to 5 of a repeated measurement, and a
    // changed value of data item type 6.
    static constexpr int32_t s_nFlagIndex0 = 0x100;
    static constexpr int32_t s_nFlagTypeSixValue = 8;

    UMeasDBCalcHandler() = default;
    explicit UMeasDBCalcHandler(UDBMeasManage* p_db) { SetMeasDB(p_db); }

    // The creator the measurement manager installs in the working database.
    static UMeasDBCalcHandlerBase* Create();

    void HandleDBRelativeCalc(const UUnivMeasData* p_data, int32_t n_saved_index,
                              std::vector<int32_t>* p_recalculated) override;
    bool HandlePatientInfoChanged(const UMeasPatientInfoDataDef* p_now,
                                  const UMeasPatientInfoDataDef* p_before) override;
    void HandleDataChanged(const UUnivMeasData* p_data, int32_t n_change_flags) override;
    void HandleFBPItemChanged(UMeasQualifier* p_qualifier) override;
    void ReCalcItemValue(int32_t n_item_id) override;
    void CheckCalcMethodChange(bool b_with_relatives) override;
    void HandlePatientItemChanged(int32_t n_patient_item_id);

    // The items computed since the last HandleDBRelativeCalc began.
    const std::set<int32_t>& GetCalculatedIds() const { return m_setCalculated; }

    // The change flags of a value saved at the index.
    static int32_t GetChangeFlag(int32_t n_saved_index, const UUnivMeasData* p_data);
    // Which stored values a calculation reads and where it stores its result.
    static void GetRelativeUpdateIndex(int32_t n_method, int32_t n_flags, int32_t& n_source, int32_t& n_target);
    // The package of the records raised for a patient item, -1 for none.
    static int32_t PatientItemCategory(int32_t n_patient_item_id);

private:
    void HandleValueChanged(const UUnivMeasData* p_data, int32_t n_flags);
    void HandleStoredItemChanged(int32_t n_item_id, int32_t n_pack, const UMeasQualifier& qualifier, int32_t n_flags);
    void HandlePatientItemDataChanged(int32_t n_item_id, int32_t n_flags);
    void CalcValue(int32_t n_item_id, const UMeasQualifier& qualifier, int32_t n_flags);
    void CalcAllValues(int32_t n_item_id);
    void CalcAllValuesForQualifier(int32_t n_item_id, const UMeasQualifier& qualifier);
    void ComposeAllQualifiers(int32_t n_item_id, std::vector<UMeasQualifier>& vec_qualifiers);
    void CalcRelative(const URelativeCalcDataInfo& info);
    void ReCalcForCalcMethodChanged(int32_t n_calc_item);
    static void AddUSPersentToRelativeList(std::vector<int32_t>& vec_relatives);

    std::set<int32_t> m_setCalculated;
};
