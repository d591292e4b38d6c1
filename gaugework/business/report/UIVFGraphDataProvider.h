#pragma once

#include "FloatPoint.h"
#include "GaugeworkExport.h"
#include "UIVFGraphInfo.h"
#include "UIVFMeasInfo.h"
#include "UReportHistValue.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDate;
class UDBMeasManage;
class UReportDataManagerV2;

// Sorts the values by exam time (stably) and keeps those of the 31 days
// from the base day on (0 to 30 days after it); an empty base date drops
// every value. The fertility and follicle curves share this window.
GAUGEWORK_EXPORT void KeepCycleValues(std::vector<UReportHistValue>& vec_values, const UDate& base);

// Gathers the stored gynaecological measurements of one patient over the
// patient's exams for IVF cycle monitoring: uterus, endometrium, cervix,
// ovaries, follicles (manual and automatic), uterine and ovarian arteries.
// In curve mode it gives the curves of the fertility graphs (days since the
// last menstrual period, values of the cycle window only); in table mode it
// builds the row groups of the IVF history table, one column per exam. It
// reads only; the host's report accessor supplies the earlier exams (none
// without a registered accessor) and the report's open store the exam
// shown.
class GAUGEWORK_EXPORT UIVFGraphDataProvider
{
public:
    using Columns = std::map<int32_t, std::vector<UReportHistValue>>;
    using RowList = std::vector<UIVFMeasInfo>;

    UIVFGraphDataProvider(UReportDataManagerV2* p_manager, bool b_table_mode);
    virtual ~UIVFGraphDataProvider();
    UIVFGraphDataProvider(const UIVFGraphDataProvider&) = default;
    UIVFGraphDataProvider& operator=(const UIVFGraphDataProvider&) = default;

    // Curve mode. The uterus length, height and width curves (cm) with
    // their names in the caption, and the endometrium curve (mm); a graph
    // without any curve is left as it was.
    void GetUterusTrendData(const UDate& base, UIVFGraphInfo& uterus, UIVFGraphInfo& endometrium);
    // The diameter (cm) and volume (cm3) curves of follicle `n_follicle`
    // (1-based) of the side, manual or automatic.
    void GetAllFollicleData(const UDate& base, int32_t n_follicle, int32_t n_side, std::vector<FloatPoint>& vec_diameter,
                            std::vector<FloatPoint>& vec_volume, bool b_automatic);

    // Fills the uterus, ovary, cervix and follicle lists afresh.
    void BuildIVFTables();
    // One group of the uterine artery values of the side (1 left, 2 right).
    void AddUterineArteryRows(int32_t n_side, RowList& vec_rows);
    // One group per position (proximal, middle, distal, and 27) of the
    // results of a measurement operation on the side; columns are the
    // positions of the values in each item's list.
    void AddMultiPositionRows(const std::string& str_op_name, std::vector<RowList>& vec_out, int32_t n_side);

    const RowList& GetUterusRows() const { return m_vecUterus; }
    const RowList& GetCervixRows() const { return m_vecCervix; }
    const RowList& GetLeftOvaryRows() const { return m_vecLeftOvary; }
    const RowList& GetRightOvaryRows() const { return m_vecRightOvary; }
    const RowList& GetLeftFollicleRows() const { return m_vecLeftFollicle; }
    const RowList& GetRightFollicleRows() const { return m_vecRightFollicle; }
    const RowList& GetLeftAutoFollicleRows() const { return m_vecLeftAutoFollicle; }
    const RowList& GetRightAutoFollicleRows() const { return m_vecRightAutoFollicle; }

    // One point per value: x the days from the base day, y the value in the
    // target unit (single precision).
    static void ToDayPoints(const std::vector<UReportHistValue>& vec_values, std::vector<FloatPoint>& vec_points,
                            const UDate& base, int32_t n_target_unit);

    // The item's values of the patient's exams from the host, one value per
    // exam (the mean of its values), leaving out the report's exam when the
    // open store holds it; none without a host or for patient 0.
    static std::vector<UReportHistValue> HostItemValues(UReportDataManagerV2* p_manager, UDBMeasManage* p_open_store,
                                                        const std::string& str_qualifier, int32_t n_item_id);

private:
    void GetItemHistoryValues(const std::string& str_qualifier, int32_t n_item_id,
                              std::vector<UReportHistValue>& vec_values, const UDate& base);
    // The item's curve of the cycle window in the unit.
    std::vector<FloatPoint> ItemCurve(const char* sz_item, const std::string& str_qualifier, const UDate& base,
                                      int32_t n_unit);
    void AddOpenExamValue(std::vector<UReportHistValue>& vec_values, int32_t n_item_id,
                          const std::string& str_qualifier);
    void AddItemRow(const std::string& str_item, Columns& columns, int32_t n_row, int32_t n_side);
    static void PlaceValueInColumn(Columns& columns, const UReportHistValue& value, int32_t n_row);
    void AddUterusRows();
    void AddCervixRows();
    void AddOvaryRows(int32_t n_side);
    void AddFollicleRows(int32_t n_side, bool b_automatic);
    void AddFollicleItemRows(int32_t n_follicle, int32_t n_side, Columns& columns, bool b_automatic);
    void ClearTables();
    // The value text in the item's display unit, for measurement items.
    static void FormatValue(int32_t n_item_id, UReportHistValue& value);
    static std::string SideQualifier(int32_t n_side);

    UReportDataManagerV2* m_pManager = nullptr;
    UDBMeasManage* m_pOpenStore = nullptr;
    int32_t m_nPatientIndex = 0;
    int32_t m_nSeriesIndex = 0;
    RowList m_vecUterus;
    RowList m_vecCervix;
    RowList m_vecLeftOvary;
    RowList m_vecRightOvary;
    RowList m_vecLeftFollicle;
    RowList m_vecRightFollicle;
    RowList m_vecLeftAutoFollicle;
    RowList m_vecRightAutoFollicle;
    bool m_bTableMode = false;
};
