#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UCalcOpDef;
class UMeasCompositeOpDef;
class UMeasOpDef;

// Answers whether the store of the current exam already holds a value for an
// operation under the qualifier the operation would be measured with now
// (the current side, fetus, position ... of the measurement parameters), so
// that study menus can mark what is measured. Static answers only; main task.
class GAUGEWORK_EXPORT UMeasValueChecker
{
public:
    // An angle from 1 to 12 asks for that angle instead of the parameters'
    // one; any other value keeps the parameters' angle. False for an id that
    // names no operation.
    static bool HasValue(int32_t n_op_id, int32_t n_angle);
    // A measured item of the operation has a value under the qualifier text.
    static bool HasMeasQualValue(UMeasOpDef* p_op, const char* sz_qualifier);
    // An item of the calculation operation has a value under the text.
    static bool HasCalcQualValue(UCalcOpDef* p_op, const char* sz_qualifier);

private:
    static bool HasOpValue(UBaseMeasOpDef* p_op, int32_t n_angle);
    static bool HasPatientInfoValue(const UBaseMeasOpDef* p_op);
    static bool HasMeasValue(UMeasOpDef* p_op, int32_t n_angle);
    static bool HasCalcValue(UCalcOpDef* p_op, int32_t n_angle);
    static bool HasStudyResult(UMeasCompositeOpDef* p_study);
    static bool HasValidValue(const UBaseMeasItemDefEx* p_item, const std::string& str_qualifier);
    static bool HasAnyValidValue(int32_t n_item_id);
};
