#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <map>
#include <string>

class UDBInterface;
class UDBStrData;
class UGUID;
class UMeasPatientInfoDataDef;

// The table behind UPatinfoAccessor: one query callback per key text
// (UPatientInfoKeys.h). Every callback reads the exam's patient information
// afresh from the store, empties out first and writes at most outSize - 1
// characters and a terminator ("INPUT LMP EDD" appends instead); a value not
// entered leaves out empty. An out size of 0 or less writes nothing. The
// store is borrowed.
class GAUGEWORK_EXPORT UPatientInfoAccessorImp
{
public:
    explicit UPatientInfoAccessorImp(UDBInterface* p_db);
    ~UPatientInfoAccessorImp();
    UPatientInfoAccessorImp(const UPatientInfoAccessorImp&) = delete;
    UPatientInfoAccessorImp& operator=(const UPatientInfoAccessorImp&) = delete;

    // The text of the key in out (returned); null for a key without a
    // callback.
    const char* OnExcuteOnFunc(const char* sz_key, char* p_out, int n_out_size);

private:
    using OnFunc = const char* (UPatientInfoAccessorImp::*)(const char* sz_key, char* p_out, int n_out_size);

    void Initialize();
    // The first registration of a key wins.
    void RegisterOnFunc(const std::string& str_key, OnFunc p_func);

    const char* OnQueryPatientName(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientId(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryOtherPatientId(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientHeight(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientWeight(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientAge(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientSex(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBP(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientHR(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQuerySurfaceArea(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientLMP(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientGenLMP(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryLMPEDD(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryLMPGA(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientRap(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientPSA(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientPPSA(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPL(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPR(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientOperator(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientExamDate(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientInputEDDTiTle(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBirthday(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientPhysician(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientDiagnostician(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientGestation(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientGravidity(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientParturition(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientEctopic(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientAbortion(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientDescription(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientPrimaryIndications(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientSecondaryIndications(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientCPT4Code(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientCPT4Description(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientExamType(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientExamMode(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientAccessionNumber(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPLLow(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPLHigh(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPRLow(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPRHigh(const char* sz_key, char* p_out, int n_out_size);
    const char* OnQueryPatientBPUnit(const char* sz_key, char* p_out, int n_out_size);

    // One arm: "high/low" and the unit name, each value only when entered;
    // empty when neither is.
    void OnQueryPatientBPRL(int n_low, int n_high, UnitType e_unit, char* p_out, int n_out_size);
    static const char* GetExamTypeName(int n_type);
    static void GetExamModeName(const UGUID& exam_mode, char* p_out, int n_out_size);
    // The clinical GA in days of the exam's patient information; -1 for none.
    int GetCalGA();
    static void GetPatientInfo(UDBInterface* p_db, UMeasPatientInfoDataDef& info);
    // Empties out (the first step of every callback) and reads the exam's
    // patient information.
    UMeasPatientInfoDataDef ClearedInfo(char* p_out, int n_out_size) const;
    // The callbacks that answer one text of the record (as its 1024-character
    // holder gives it) or one count of it (a negative count stays empty).
    using TextGetter = void (UMeasPatientInfoDataDef::*)(UDBStrData&) const;
    const char* AnswerHeldText(char* p_out, int n_out_size, TextGetter getter) const;
    const char* AnswerCount(char* p_out, int n_out_size, int32_t UMeasPatientInfoDataDef::*p_count) const;

    std::map<std::string, OnFunc> m_mapOnFunc;
    UDBInterface* m_pDBInterface = nullptr;
};
