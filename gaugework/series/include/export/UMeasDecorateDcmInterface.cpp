/*
 * Binds one exam's patient information to a measurement store and the exporter built over it, and
 * answers date, age and body surface questions for a report writer. CopyPatientInfo fills the
 * patient information that the date getters and the calculations depend on, and InitMeasDB
 * replaces store and exporter together. The calculations run on a short-lived calculator, while
 * PrepareCalcEDCfromGA also reads the open store and borrows the shared ultrasound-age type for a
 * moment. The object owns its three pointers, so a pointer from GetDcmInterface dies with the next
 * InitMeasDB or with the object.
 */
#include "UMeasDecorateDcmInterface.h"

#include "UAvgGACalcManager.h"
#include "UCuaAuaCalculator.h"
#include "UDBData.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMeasDBService.h"
#include "UMeasDBTransfer.h"
#include "UMeasDcmInterface.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasZuvavirAccessor.h"
#include "UOBCalculator.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UFsObj.h"

namespace
{
constexpr int32_t kInvalid = UOBCalculator::INVALID_OB_VALUE;

// Built anew for each calculation, so a change of the current GA cycle takes effect at the next
// call.
UOBCalculator Calculator() { return UOBCalculator(UMeasPatientInfoDataDef::CurrentGACycle()); }

// Turns a field without an in-range value into the empty date, so GetValue is read only when there
// is a value behind it.
UDate DateOf(const UDBDateData& data) { return data.HasInRangeValue() ? data.GetValue() : UDate(); }

// Puts the pending ultrasound-age type back as it was, unset included,
// however the scope is left: a pending type left behind would hide a later
// change of the saved one.
class PendingUATypeKeeper
{
public:
    // Reads the pending type rather than the effective one, because the destructor must give back
    // exactly what was pending before.
    PendingUATypeKeeper() : m_nType(UAvgGACalcManager::GetInstance()->GetPendingUAType()) {}
    ~PendingUATypeKeeper() { UAvgGACalcManager::GetInstance()->SetUAType(m_nType); }
    PendingUATypeKeeper(const PendingUATypeKeeper&) = delete;
    PendingUATypeKeeper& operator=(const PendingUATypeKeeper&) = delete;

private:
    int32_t m_nType;
};
} // namespace

UMeasDecorateDcmInterface::UMeasDecorateDcmInterface() : m_pPatientInfo(new UMeasPatientInfoDataDef()) {}

UMeasDecorateDcmInterface::~UMeasDecorateDcmInterface()
{
    // The store was given the patient information when it was made, so store and exporter go
    // before that information is deleted.
    FreeStore();
    delete m_pPatientInfo;
}

void UMeasDecorateDcmInterface::FreeStore()
{
    // The exporter works on the store and is deleted first. Setting both pointers to null lets
    // InitMeasDB and the destructor call this at any time, also when nothing is open.
    delete m_pDcmInterface;
    m_pDcmInterface = nullptr;
    delete m_pMeasManage;
    m_pMeasManage = nullptr;
}

void UMeasDecorateDcmInterface::CopyPatientInfo(const UPatientInfo* p_host_patient)
{
    // Without an accessor the patient information stays as it was, and an open store is still
    // given that unchanged information.
    if (UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_accessor->CopyPatientInfoToMeas(m_pPatientInfo, p_host_patient);
    // The store keeps its own copy of the information.
    if (m_pMeasManage != nullptr)
        m_pMeasManage->SavePatientInfo(*m_pPatientInfo);
}

void UMeasDecorateDcmInterface::InitMeasDB(const std::string& str_path)
{
    // The old pair goes before the new store is made, so an exporter is not left pointing at a
    // deleted store.
    FreeStore();
    m_pMeasManage = new UDBMeasManage(*m_pPatientInfo);
    if (!str_path.empty() && !UMeasDBTransfer::LoadMeasData(m_pMeasManage, str_path.c_str(), false))
    {
        USysLog::Instance()->Error(UMeasDBTransfer::s_szLogger,
                                   UStrLogItem("The measurement file %s could not be loaded; the exam is exported "
                                               "without its measurements",
                                               str_path.c_str()));
    }
    // Made even when loading failed or the path was empty, so GetDcmInterface is not null after
    // this call.
    m_pDcmInterface = new UMeasDcmInterface(m_pMeasManage);
}

bool UMeasDecorateDcmInterface::IfHistMeasDBHasData(const std::string& str_path)
{
    // Opening a store makes a new file where there is none.
    if (!UFsObj().IsFileExist(str_path.c_str()))
        return false;
    UMeasDBService store(str_path.c_str());
    return store.HasDataInDB();
}

UDate UMeasDecorateDcmInterface::GetLMPInputDate() const
{
    // The field stays unset when the patient information is not valid, and DateOf then makes the
    // empty date of it. The other three date getters work the same way.
    UDBDateData data;
    if (m_pPatientInfo->IsValid())
        m_pPatientInfo->GetLMPInputDate(data);
    return DateOf(data);
}

UDate UMeasDecorateDcmInterface::GetLMPEDDDate() const
{
    UDBDateData data;
    if (m_pPatientInfo->IsValid())
        m_pPatientInfo->GetLMPEDDDate(data);
    return DateOf(data);
}

UDate UMeasDecorateDcmInterface::GetBBTInputDate() const
{
    UDBDateData data;
    if (m_pPatientInfo->IsValid())
        m_pPatientInfo->GetBBTInputDate(data);
    return DateOf(data);
}

UDate UMeasDecorateDcmInterface::GetBBTEDDDate() const
{
    UDBDateData data;
    if (m_pPatientInfo->IsValid())
        m_pPatientInfo->GetBBTEDDDate(data);
    return DateOf(data);
}

int32_t UMeasDecorateDcmInterface::CalcLMPfromEDC(int32_t n_edc) const
{
    // The validity check comes first, so no calculator is made without an exam. The other
    // calculations here follow the same pattern.
    return m_pPatientInfo->IsValid() ? Calculator().CalcLMPfromEDC(n_edc) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcEDCfromBBT(int32_t n_bbt) const
{
    return m_pPatientInfo->IsValid() ? Calculator().CalcEDCfromBBT(n_bbt) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcEDCfromGA(int32_t n_ga, int32_t n_date) const
{
    // The age is in days and the date is packed: 20 weeks and 3 days are passed as 143, and 15
    // March 2024 as 2024 x 65536 + 3 x 256 + 15 = 132645647.
    return m_pPatientInfo->IsValid() ? Calculator().CalcEDCfromGA(n_ga, n_date) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcGAfromLMP(int32_t n_lmp, int32_t n_date) const
{
    return m_pPatientInfo->IsValid() ? Calculator().CalcGAfromLMP(n_lmp, n_date) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcGAfromEDC(int32_t n_edc, int32_t n_date) const
{
    return m_pPatientInfo->IsValid() ? Calculator().CalcGAfromEDC(n_edc, n_date) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcGAfromPRV(int32_t n_prv_date, int32_t n_prv_ga, int32_t n_date) const
{
    return m_pPatientInfo->IsValid() ? Calculator().CalcGAfromPRV(n_prv_date, n_prv_ga, n_date) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcGAfromIVF(int32_t n_ivf, int32_t n_date) const
{
    return m_pPatientInfo->IsValid() ? Calculator().CalcGAfromIVF(n_ivf, n_date) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::CalcGAfromBBT(int32_t n_bbt, int32_t n_date) const
{
    return m_pPatientInfo->IsValid() ? Calculator().CalcGAfromBBT(n_bbt, n_date) : kInvalid;
}

int32_t UMeasDecorateDcmInterface::PrepareCalcEDCfromGA(int32_t n_date)
{
    if (!m_pPatientInfo->IsValid())
        return kInvalid;
    // Stays 0 when the store yields no in-range average, and that 0 is what goes to CalcEDCfromGA.
    int32_t n_ga = 0;
    {
        // Must be declared before the type is switched: it notes the pending type first, and as
        // the first object of the block it is destroyed last, after the calculator that needs the
        // switched type.
        const PendingUATypeKeeper keep_type;
        UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_AUA);
        UMeasQualifier fetus;
        fetus.SetValueByCategory(QUAL_FETUS, 1);
        // The qualifier string is made after the fetus value is set, so that it reflects fetus 1
        // when the calculator gets the qualifier.
        fetus.CreateQualifierString();
        UDataBaseDataStrategy strategy;
        strategy.SetDataSource(m_pMeasManage);
        UCuaAuaCalculator calculator(&strategy);
        UDBIntData average;
        calculator.GetAvgGAValue(average, &fetus);
        if (average.HasInRangeValue())
            n_ga = average.GetValue();
    }
    // Runs after the block has closed, so the earlier ultrasound-age type is already back.
    return CalcEDCfromGA(n_ga, n_date);
}

float UMeasDecorateDcmInterface::CalculateHumanBSA(float f_height, UnitType e_height_unit, float f_weight,
                                                   UnitType e_weight_unit, BSAFormula e_formula)
{
    // Needs neither an exam nor a store, which is why both surface area functions are static.
    return UBSACalculator::CalculateHumanBSA(f_height, e_height_unit, f_weight, e_weight_unit, e_formula);
}

float UMeasDecorateDcmInterface::CalculateVetBSA(float f_weight, UnitType e_weight_unit, VetSpecies e_species)
{
    return UBSACalculator::CalculateVetBSA(f_weight, e_weight_unit, e_species);
}
