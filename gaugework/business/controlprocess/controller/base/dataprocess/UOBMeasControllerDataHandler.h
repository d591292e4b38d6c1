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

protected:
    // Writes the percentile entry: the record's first one is replaced, or
    // the entry is added. A percentile of 0 or 100 (or none, -1) is marked
    // as outside the range. Derived handlers with their own percentile
    // source write it through here.
    bool UpdatePercentValue(UUnivMeasData& data, float f_percent, int n_sd_type);

private:
    // The GA, SD and delivery-date entries replace those an earlier pass
    // wrote, so a record handled again carries only the latest ones.
    bool AddGAValue(UUnivMeasData& data, const GA_CALC_PARAM& param);
    bool AddSDValue(UUnivMeasData& data, const GA_CALC_PARAM& param);
    bool AddEddValueByGA(UUnivMeasData& data, int n_ga_days);
    // The GA formula chosen for the record's item and fetus in the current
    // exam; empty without one.
    std::string GetGAFormula(const UUnivMeasData& data);
};
