#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

class UPersistFieldDef;
class UPWAutoTraceParameterData;
struct UTableDef;

// Exam2PwParam: the PW auto-trace result switches of one exam mode. The
// record carries the first 29 switches of the parameter record; only the
// first 19 are columns, so a record read back has switches 19 to 28 off.
class GAUGEWORK_EXPORT UPwParamPersist : public UPersistObject
{
public:
    static constexpr int s_nSwitchNum = 29;
    static constexpr int s_nColumnSwitchNum = 19;
    struct Data
    {
        UGUID guidExamMode{0};
        bool aSwitch[s_nSwitchNum] = {};
    };
    static const UPersistFieldDef s_ExamModeToPwParamTableFieldDef[1 + s_nColumnSwitchNum];
    static const UTableDef* TableDef();

    UPwParamPersist();
    UPwParamPersist(const UPwParamPersist& other);
    UPwParamPersist& operator=(const UPwParamPersist& other);
    ~UPwParamPersist() override;
    UPersistObject* Clone() const override { return new UPwParamPersist(); }
    void Reset() { m_Data = Data(); }

    // Exam mode and switches 0 to 28 into the parameter record; its switches
    // 29 and 30 stay.
    void CopyTo(UPWAutoTraceParameterData& data) const;
    // Exam mode and switches 0 to 28 from the parameter record.
    void CopyFrom(const UPWAutoTraceParameterData& data);

    Data m_Data;
};
