#pragma once

#include "FloatPoint.h"
#include "GaugeworkExport.h"
#include "UDate.h"
#include "UReportHistValue.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UDateTime;
class UDBInterface;
class UDBMeasManage;
class UMeasQualifier;
class UMeasReportAccessor;
class UReportDataManagerV2;

// The history behind the vessel quality-analysis trend graphs: for the
// right and the left side, one value per exam of the patient against the
// patient's age at that exam: the diameter and distention (stored items)
// and the hardness coefficient and pulse-wave velocity (worked out from the
// stored results of each exam). Each call walks the exams the host knows,
// opens each exam's store file once for both sides and closes it again,
// adds the open exam's value when the report shows it, orders the values
// by exam time, drops repeats and turns them into (age in years, value)
// points. Without a registered report accessor only the open exam counts.
// Main task only.
class GAUGEWORK_EXPORT UQASTrendDataSource
{
public:
    using Curve = std::vector<FloatPoint>;

    UQASTrendDataSource(UDBMeasManage* p_open_store, UReportDataManagerV2* p_manager, int32_t n_patient,
                        UDBInterface* p_db, int32_t n_series, const UDate& birthday);

    // Two curves, right first, of an item in the unit; true when either
    // side has values.
    bool GetItemTrendPoints(int32_t n_item_id, UnitType e_unit, std::vector<Curve>& vec_out);
    // The hardness coefficient (no unit) and the pulse-wave velocity (m/s).
    bool GetHardnessTrendPoints(std::vector<Curve>& vec_out);
    bool GetPWVTrendPoints(std::vector<Curve>& vec_out);
    // Both worked-out quantities from one walk over the exams (each file
    // loaded once); the flags say which have values.
    void GetHardnessAndPWVTrendPoints(std::vector<Curve>& vec_hardness, bool& b_hardness, std::vector<Curve>& vec_pwv,
                                      bool& b_pwv);

    const UDate& GetBirthday() const { return m_Birthday; }

    // Stable by exam time; a record equal to the last one kept in exam,
    // time and unit goes.
    static void SortAndDropDuplicateValues(std::vector<UReportHistValue>& vec_values);
    // (age in years at the exam, value in the unit); a value of -1 gives
    // the point (-1, -1).
    static void ToAgePoints(const std::vector<UReportHistValue>& vec_values, Curve& out, const UDate& birthday,
                            UnitType e_unit);

private:
    // Which worked-out quantity a walk reads.
    enum class Derived
    {
        Hardness,
        PWV
    };
    // The values of the right side (0) and the left side (1).
    using SideValues = std::vector<UReportHistValue>[2];

    // The item's values of every earlier exam for both sides, each exam's
    // file opened once; false when the host lists no exam.
    bool CollectItemHistory(SideValues& values, int32_t n_item_id);
    bool GetOpenExamItemValue(UReportHistValue& out, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    // Both curves of an item or of a worked-out quantity.
    bool CollectItemValues(int32_t n_item_id, UnitType e_unit, std::vector<Curve>& vec_out);
    // The curves of the quantities whose output is given (hardness, then
    // velocity); the flags say which have values.
    void CollectDerivedValues(std::vector<Curve>* p_outs[2], bool b_found[2]);
    // Calls `visit` with the exam time and the store file of every earlier
    // exam the host lists that has a file; false when it lists none.
    bool ForEachExamFile(const std::function<void(int32_t, const UDateTime&, const std::string&)>& visit) const;
    // The quantity's text for the side from a store interface; false when
    // it has none.
    static bool ReadDerived(Derived e_kind, UDBInterface& db, const UMeasQualifier& qualifier, double& d_value);
    // The open exam is added: the report shows the open exam, its store is
    // the patient's and the host uses open stores (always without a host).
    bool OpenExamCounts() const;
    UMeasReportAccessor* Host() const;

    UDBMeasManage* m_pOpenStore = nullptr;
    UReportDataManagerV2* m_pManager = nullptr;
    int32_t m_nPatientIndex = 0;
    UDBInterface* m_pDBInterface = nullptr;
    int32_t m_nSeriesIndex = 0;
    UDate m_Birthday;
};
