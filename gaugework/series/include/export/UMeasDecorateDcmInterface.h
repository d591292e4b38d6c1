#pragma once

#include "GaugeworkExport.h"
#include "UBSACalculator.h"
#include "UDate.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>

class UDBMeasManage;
class UMeasDcmInterface;
class UMeasPatientInfoDataDef;
class UPatientInfo;

// What an outside structured-report writer needs of one exam: the exam's
// measurement file opened into a working store with the exporter over it,
// the exam's patient information, the obstetric dates of the report header
// and the body surface areas.
//
// Dates are packed as year x 65536 + month x 256 + day, ages are days; -1
// is the invalid value of both. While the patient information is not valid
// (the host has no exam) every date getter answers the empty date and every
// date operation -1. The date arithmetic is the OB calculator's, over the
// GA cycle of the host's preset on the main task and of the patient
// information's cached cycle on other threads.
//
// The facade may be used from a worker thread, except PrepareCalcEDCfromGA,
// which switches the process-wide ultrasound-age type for its duration.
class GAUGEWORK_EXPORT UMeasDecorateDcmInterface
{
public:
    UMeasDecorateDcmInterface();
    ~UMeasDecorateDcmInterface();
    UMeasDecorateDcmInterface(const UMeasDecorateDcmInterface&) = delete;
    UMeasDecorateDcmInterface& operator=(const UMeasDecorateDcmInterface&) = delete;

    // The host's Zuvavir accessor copies its patient data in; an open store
    // takes the new information too, so the two calls may come in either
    // order.
    void CopyPatientInfo(const UPatientInfo* p_host_patient);
    // Drops the store and exporter of an earlier exam and opens the file
    // (none for an empty path) into a new store. A file that cannot be
    // loaded leaves the new store empty, and is logged.
    void InitMeasDB(const std::string& str_path);
    // Whether the store file holds measurement data; false for a path
    // where there is no file.
    bool IfHistMeasDBHasData(const std::string& str_path);

    UDate GetLMPInputDate() const;
    UDate GetLMPEDDDate() const;
    UDate GetBBTInputDate() const;
    UDate GetBBTEDDDate() const;

    int32_t CalcLMPfromEDC(int32_t n_edc) const;
    int32_t CalcEDCfromBBT(int32_t n_bbt) const;
    int32_t CalcEDCfromGA(int32_t n_ga, int32_t n_date) const;
    int32_t CalcGAfromLMP(int32_t n_lmp, int32_t n_date) const;
    int32_t CalcGAfromEDC(int32_t n_edc, int32_t n_date) const;
    int32_t CalcGAfromPRV(int32_t n_prv_date, int32_t n_prv_ga, int32_t n_date) const;
    int32_t CalcGAfromIVF(int32_t n_ivf, int32_t n_date) const;
    int32_t CalcGAfromBBT(int32_t n_bbt, int32_t n_date) const;
    // The EDC at the date from the exam's average ultrasound age of fetus
    // 1; -1 without one.
    int32_t PrepareCalcEDCfromGA(int32_t n_date);

    static float CalculateHumanBSA(float f_height, UnitType e_height_unit, float f_weight, UnitType e_weight_unit,
                                   BSAFormula e_formula);
    static float CalculateVetBSA(float f_weight, UnitType e_weight_unit, VetSpecies e_species);

    // The exporter over the open store; null before InitMeasDB.
    UMeasDcmInterface* GetDcmInterface() const { return m_pDcmInterface; }
    const UMeasPatientInfoDataDef& GetPatientInfo() const { return *m_pPatientInfo; }

private:
    void FreeStore();

    UDBMeasManage* m_pMeasManage = nullptr;
    UMeasDcmInterface* m_pDcmInterface = nullptr;
    UMeasPatientInfoDataDef* m_pPatientInfo = nullptr;
};
