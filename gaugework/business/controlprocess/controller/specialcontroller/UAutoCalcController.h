#pragma once

#include "GaugeworkExport.h"
#include "UBaseMeasController.h"
#include "UUnitConverter.h"
#include "UValueWithUnit.h"

#include <cstdint>
#include <vector>

class UCalcItemDefEx;
class UDataBase;
struct UMessage;
class UMeasQualifier;

// Turns the records that the Zuvavir automatic calculation publishes into
// measurement results: completes the calculated records (volume flow, its
// time-averaged mean, the Keen VTI cardiac output, index, stroke index and
// stroke volume) from their formulas, fills in the LVOT diameter, shows the
// records and stores them on request, with the Keen VTI trend entries and
// their date and time. One lives directly below the control root.
class GAUGEWORK_EXPORT UAutoCalcController : public UBaseMeasController
{
public:
    static constexpr int32_t s_nAutoCalcItemId = 101;
    // The published messages the controller serves, as the root subscribes
    // it.
    static constexpr int32_t s_nMsgAutoCalcData = 5423;
    static constexpr int32_t s_nMsgSaveKeenVTI = 5424;
    static constexpr int32_t s_nMsgRefreshVTI = 5425;
    static constexpr int32_t s_nMsgKeenVTISaved = 5426;
    static constexpr int32_t s_nMsgOnOff = 5439;
    static constexpr int32_t s_nMsgResultValid = 5440;
    static constexpr int32_t s_nMsgRefreshData = 5441;
    static constexpr int32_t s_nMsgCODiamFinished = 5442;
    static constexpr int32_t s_aSubscriptions[7] = {5423, 5424, 5439, 5440, 5441, 5442, 5425};
    // The image clock: the date and time of the shown image.
    static constexpr int32_t s_nImageClockId = 0x1000007;
    static constexpr int32_t s_nMsgImageDateTime = 0x100100E;
    static constexpr int16_t s_nImageDateTimeKind = 9;
    // A stored float within 0.00001 of this stands for "no value" (the
    // calculator's answer for a formula with an unset variable).
    static constexpr float s_fEmptyValue = 1e16F;

    UAutoCalcController(UObject* p_parent, const UControllerCreateInfo& info);
    ~UAutoCalcController() override;

    UAutoCalcController(const UAutoCalcController&) = delete;
    UAutoCalcController& operator=(const UAutoCalcController&) = delete;

    // The creation function the control root is given.
    static UBaseMeasController* Create(UObject* p_parent, const UControllerCreateInfo& info);
    // Hands Create to the control root (null takes it away again).
    static void RegisterWithRoot();
    static void UnregisterFromRoot();
    static bool IsEmptyValue(float f_value);

    const char* GetClassName() const override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void SaveResult(bool b_recalculate) override;

    void HandleAutoCalcData(UMessage* p_msg);
    void RefreshVTIData();
    void RefreshData();
    void SaveKeenVTIResult();
    void HandleAutoCalcOnOffChanged(bool b_on) { m_bOn = b_on; }
    void HandleResultValid(bool b_valid) { m_bResultValid = b_valid; }
    bool IsOn() const { return m_bOn; }
    bool IsResultValid() const { return m_bResultValid; }

    // Computes the record's calculation item into its first value; a record
    // of another item, or without a value entry, is left as it is.
    void CalcVolFlow(UUnivMeasData& data);
    // Evaluates the item's formula; false, with the result unchanged, when
    // a variable had no acceptable value.
    bool GetCalcResult(UCalcItemDefEx* p_item, float& f_result, UMeasQualifier& qualifier);

private:
    // The ids of the items by their unique names (0 for a name the graph
    // does not hold as a measurement item).
    struct ItemIds
    {
        int32_t nVolFlow = 0;
        int32_t nVolFlowTamean = 0;
        int32_t nCO = 0;
        int32_t nCI = 0;
        int32_t nSI = 0;
        int32_t nSV = 0;
        int32_t nLVOTDiam = 0;
        int32_t nVTI = 0;
        int32_t nHR = 0;
        int32_t nVmax = 0;
        int32_t nSVV = 0;
        int32_t nDate = 0;
        int32_t nTime = 0;
    };
    enum class VarValue
    {
        Set,
        Unset,
        Failed,
        NoRecord,
    };

    static ItemIds ResolveItems();
    void ResolveItemsOnce();
    // Completes every record (the incoming list of a publication, or the
    // current records on a refresh), each entering the current records
    // right after its own calculation, and shows them.
    void CompleteRecords(std::vector<UUnivMeasData>& vec_records, bool b_incoming);
    // The patient's body surface area (m^2) from the store; false without
    // a weight.
    bool PatientBSA(UDataBase* p_db, float& f_bsa);
    static bool IsCineSource();
    bool IsVTICalculated(int32_t n_item_id) const;
    // The LVOT diameter into the record's first value: the cine diameter
    // (when allowed and the source), else the stored one.
    void FillLVOTDiam(UUnivMeasData& data, bool b_cine_allowed) const;
    VarValue ValueFromRecord(int32_t n_item_id, UnitType e_unit, const UValueWithUnit& low,
                             const UValueWithUnit& high, float& f_value);
    static bool StoredValue(UDataBase* p_db, int32_t n_item_id, UnitType e_unit, const UMeasQualifier& qualifier,
                            float& f_value);
    void SaveTrendValue(int32_t n_item_id, float f_value, int32_t n_unit, int32_t n_index);

    bool m_bOn = false;
    bool m_bResultValid = false;
    // The record list being handled; null outside a handling.
    std::vector<UUnivMeasData>* m_pDataInProcess = nullptr;
    ItemIds m_ids;
    float m_fBSA = -1.0F;
    bool m_bBSARead = false;
};
