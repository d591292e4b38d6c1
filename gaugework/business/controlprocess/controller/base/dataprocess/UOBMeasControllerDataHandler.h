#pragma once

#include "UMeasControllerDataHandler.h"

#include <string>

struct GA_CALC_PARAM;

// Adds to an obstetric biometry record the gestational age its value gives,
// the spread of that estimate, the delivery date derived from it and the
// growth percentile of the value at the patient's own gestational age.
class GAUGEWORK_EXPORT UOBMeasControllerDataHandler : public UMeasControllerDataHandler
{
public:
    UOBMeasControllerDataHandler();
    UOBMeasControllerDataHandler(const UOBMeasControllerDataHandler& other) = default;
    UOBMeasControllerDataHandler& operator=(const UOBMeasControllerDataHandler& other) = default;
    ~UOBMeasControllerDataHandler() override;

    void HandleMeasData(UUnivMeasData& data) override;
    void CalcPercent(UUnivMeasData& data, float f_value) override;

private:
    bool AddGAValue(UUnivMeasData& data, const GA_CALC_PARAM& param);
    bool AddSDValue(UUnivMeasData& data, const GA_CALC_PARAM& param);
    bool AddEddValueByGA(UUnivMeasData& data, int n_ga_days);
    bool UpdatePercentValue(UUnivMeasData& data, float f_percent, int n_sd_type);
    std::string GetGAFormula(const UUnivMeasData& data);
};
