// The automatic calculation publishes its records continuously: one 5423
// publication of a 12-record list (the LVOT diameter, five measured values
// and the six calculated items SV, CO, CI, SI, VF and its area form) through
// the automatic-calculation controller, which looks up every item, fills
// the diameter from the store, evaluates the six formulas over its current
// records and the store, and publishes the result group. The peer in the
// same run evaluates the same six formulas with UCalculator directly over
// a variable table holding the same values.
//
// Counter `ratio` is peer time / our time; `goal` its bound (ours within 3x
// of the peer).

#include "MeasStorePeerBench.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UAutoCalcController.h"
#include "UBSACalculator.h"
#include "UCalculator.h"
#include "UControllerDataStrategy.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMeasControlBaseElement.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMessage.h"
#include "UUnivMeasData.h"
#include "UVarTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr double kGoal = 1.0 / 3.0;
constexpr int kCalcCount = 6;
// The position of an id here fixes the slot its result takes in the output vector. Peer fills its
// slots by hand in the same order, so an id inserted or moved here needs the same change there.
constexpr int32_t kCalcItems[kCalcCount] = {171010, 171011, 171012, 171013, 171020, 171022};
constexpr float kLVOTd = 2.0F;
// The diameter and the area are deliberately independent numbers: a diameter of 0.6 gives a circle
// of about 0.283, not 0.3, so the two volume flow formulas give different results for the same
// mean velocity.
constexpr float kDiam = 0.6F;
constexpr float kArea = 0.3F;
constexpr float kWeightKg = 25.0F;

// A bare element with no parent of its own, there only so that the controller can be created under
// something.
class AutoCalcParent : public UMeasControlBaseElement
{
public:
    AutoCalcParent() : UMeasControlBaseElement(nullptr, 0) {}
};

// A file that cannot be opened raises nothing here and gives an empty text; the constructor's
// lookup of the first calculated item stops the setup when the definitions lack it.
std::string ReadAutoCalcRows()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/definition/autocalc-items.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds a valid record with exactly one data entry. The calculated items use it too, with the
// value 0, so that the list names them and the controller has a record to answer.
UUnivMeasData AutoCalcBenchRecord(int32_t n_item, float f_value, int32_t n_unit)
{
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_bValid = true;
    data.m_nMeasSequence = 0;
    UResultDataItem entry = UResultDataItem::Make(0, n_unit, 0, 2);
    entry.m_value.fValue = f_value;
    data.m_vecData.push_back(entry);
    return data;
}

// Owns everything both sides need and keeps them on the same inputs. The event number is the
// shared state: Ours advances it and Peer only reads it, so Peer must follow Ours to see the same
// publication. Neither may run unless Ok() is true, since a failed setup leaves the controller
// null.
class AutoCalcSetup
{
public:
    AutoCalcSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // Definitions come first because the store and the controller work on item ids. Returning
        // here leaves m_bOk false, which makes the benchmark skip.
        if (!BindDefinitions(m_folder, ReadAutoCalcRows()) ||
            UMeasDefManagerEx::GetInstance()->GetItemById(kCalcItems[0]) == nullptr)
            return;
        auto* p_store = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(p_store);
        // These three values are absent from the publication or stand there as 0, so the
        // controller has to take them from the store; Peer gets the same constants directly.
        Store(p_store, 171001, kLVOTd, 3001);
        Store(p_store, 171024, kDiam, 3001);
        Store(p_store, 171023, kArea, 2002);
        UMeasPatientInfoDataDef info;
        // The record is read, changed and written back, so the fields not set here keep what the
        // store had.
        p_store->GetPatientInfo(info);
        info.m_fWeight = kWeightKg;
        info.m_eWeightUnit = 8000;
        info.m_eVetSpecies = VET_DOG;
        p_store->SavePatientInfo(info);
        // The peer's body surface area comes from the same weight, unit code and species as the
        // patient record. Changing one without the other would make CI and SI differ between the
        // two sides.
        m_fBSA = UBSACalculator::CalculateVetBSA(kWeightKg, 8000, VET_DOG);
        m_strategy.SetDataSource(p_store);
        m_pParent = std::make_unique<AutoCalcParent>();
        UControllerCreateInfo create;
        create.m_nMeasId = UAutoCalcController::s_nAutoCalcItemId;
        create.m_nGroupId = 1;
        create.m_nChannel = -1;
        create.m_pDefaultStrategy = new UControllerDataStrategy();
        create.m_pCandidateStrategy = new UControllerDataStrategy();
        create.m_pSaveStrategy = &m_strategy;
        m_pController = static_cast<UAutoCalcController*>(UAutoCalcController::Create(m_pParent.get(), create));
        std::vector<float> vec_check(kCalcCount);
        // One untimed publication proves the whole path. It is event 1, with a VTI of 15.5, so SV
        // should be about 3.14159265 / 4 * 2 * 2 * 15.5 = 48.7; a NaN means that no result came
        // back for it. Only this first item is checked.
        Ours(vec_check);
        m_bOk = !std::isnan(vec_check[0]) && vec_check[0] > 0.0F;
    }
    // The list of one publication, the measured values moving a little.
    std::vector<UUnivMeasData> Records() const
    {
        return {AutoCalcBenchRecord(171001, 0.0F, 3001),   AutoCalcBenchRecord(171002, Vti(), 3001),
                AutoCalcBenchRecord(171003, Hr(), 13000),   AutoCalcBenchRecord(171004, 80.0F, 5002),
                AutoCalcBenchRecord(171005, 12.0F, 13000),  AutoCalcBenchRecord(171021, Tamean(), 5002),
                AutoCalcBenchRecord(171010, 0.0F, 6003),    AutoCalcBenchRecord(171011, 0.0F, 7002),
                AutoCalcBenchRecord(171012, 0.0F, 13000),   AutoCalcBenchRecord(171013, 0.0F, 13000),
                AutoCalcBenchRecord(171020, 0.0F, 7001),    AutoCalcBenchRecord(171022, 0.0F, 7001)};
    }
    void Ours(std::vector<float>& vec_out)
    {
        // Advanced before the records are built, so that the values stay put until the next call
        // and Peer can read them again.
        ++m_nEvent;
        std::vector<UUnivMeasData> records = Records();
        UMessage msg{};
        msg.Message = UAutoCalcController::s_nMsgAutoCalcData;
        msg.WParam = 1;
        // The message carries the address of the local list, which is valid only until this method
        // returns.
        msg.LParam = static_cast<int64_t>(reinterpret_cast<intptr_t>(&records));
        m_pController->HandleAutoCalcData(&msg);
        for (int i = 0; i < kCalcCount; ++i)
        {
            // An item absent from the result group, or present without data, stays NaN instead of
            // keeping the previous round's number. Should an item appear twice, the last one with
            // data wins.
            vec_out[i] = NAN;
            for (const UUnivMeasData& data : m_pController->GetResult())
            {
                if (data.m_nItemId == kCalcItems[i] && !data.m_vecData.empty())
                    vec_out[i] = data.m_vecData.front().m_value.fValue;
            }
        }
    }
    // The six formulas of the same publication, evaluated directly.
    void Peer(std::vector<float>& vec_out)
    {
        UVarTable vars;
        vars.SetVarValue("LVOTd", kLVOTd);
        vars.SetVarValue("LVOTVTI", Vti());
        vars.SetVarValue("LVOT_HR", Hr());
        vars.SetVarValue("TAMEAN", Tamean());
        vars.SetVarValue("Diam", kDiam);
        vars.SetVarValue("Area", kArea);
        vars.SetVarValue("BSA", m_fBSA);
        vec_out[0] = m_calculator.Calc("3.14159265/4*LVOTd*LVOTd*LVOTVTI", vars);
        // SV must be put back into the table before CO and SI are evaluated, and CO before CI,
        // because the later formulas read them as variables. For event 1, SV 48.7 and a heart rate
        // of 61 give a CO of 48.7 * 61 / 1000, about 2.97.
        vars.SetVarValue("LVOT_SV", vec_out[0]);
        vec_out[1] = m_calculator.Calc("LVOT_SV*LVOT_HR/1000", vars);
        vars.SetVarValue("LVOT_CO", vec_out[1]);
        vec_out[2] = m_calculator.Calc("LVOT_CO/BSA", vars);
        vec_out[3] = m_calculator.Calc("LVOT_SV/BSA", vars);
        vec_out[4] = m_calculator.Calc("TAMEAN*3.14159265/4*Diam*Diam*60", vars);
        vec_out[5] = m_calculator.Calc("TAMEAN*Area*60", vars);
    }
    bool Ok() const { return m_bOk; }

private:
    static void Store(UDBMeasManage* p_store, int32_t n_item, float f_value, int32_t n_unit)
    {
        UUnivMeasData data = AutoCalcBenchRecord(n_item, f_value, n_unit);
        data.m_nScanMode = 0;
        p_store->SaveData(&data, false, nullptr);
    }
    // The three inputs cycle with periods of 20, 30 and 40 events, so a combination returns only
    // after 120 publications. VTI runs from 15 to 24.5, the heart rate from 60 to 89 and the mean
    // velocity from 10 to 19.75.
    float Vti() const { return 15.0F + static_cast<float>(m_nEvent % 20) * 0.5F; }
    float Hr() const { return 60.0F + static_cast<float>(m_nEvent % 30); }
    float Tamean() const { return 10.0F + static_cast<float>(m_nEvent % 40) * 0.25F; }

    TempFolder m_folder;
    UDataBaseDataStrategy m_strategy;
    std::unique_ptr<AutoCalcParent> m_pParent;
    UAutoCalcController* m_pController = nullptr;
    UCalculator m_calculator;
    float m_fBSA = 0.0F;
    int m_nEvent = 0;
    bool m_bOk = false;
};

AutoCalcSetup& TheAutoCalcSetup()
{
    // Declared before the setup so that it already exists while the setup runs, and is destroyed
    // after it. Both are built once, on the first call, and shared by later runs of the benchmark.
    static ScopedAssertRecorder s_quiet;
    static AutoCalcSetup s_setup;
    return s_setup;
}

void BM_AutoCalcPublication(benchmark::State& state)
{
    AutoCalcSetup& setup = TheAutoCalcSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions or the controller could not be made");
        return;
    }
    // Ours first, then the peer on the same publication's values.
    Race(
        state, kCalcCount,
        [&](std::vector<float>& vec_out) { setup.Ours(vec_out); },
        [&](std::vector<float>& vec_out) { setup.Peer(vec_out); }, "ours_ms", kGoal);
}
BENCHMARK(BM_AutoCalcPublication)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace
