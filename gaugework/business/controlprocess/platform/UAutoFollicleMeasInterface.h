#pragma once

// Writes the results of the host's automatic analyses (follicles of a
// volume, the inferior vena cava over the breathing cycle, B-lines of the
// lung zones) into the current exam's measurement store as ordinary values
// of fixed items, found by their unique names, so that reports, result
// windows and calculations see them like measured items.

#include "GaugeworkExport.h"
#include "UFollicleData.h"
#include "UQualifierTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBMeasManage;
class UMeasQualifier;
struct UValueWithUnit;

class GAUGEWORK_EXPORT UAutoFollicleMeasInterface
{
public:
    UAutoFollicleMeasInterface() = delete;

    // Saves the follicles in order; each side met is first cleared once.
    // False without a store or when a value could not be saved (the saving
    // stops there).
    static bool SaveAutoFollicleData(const std::vector<UFollicleData>& vec_follicles);
    // The IVC results of the image side, side by side at the next free
    // measurement sequence, in one transaction.
    static void SaveKeenIVCData();
    // The B-line results of the image side at index 0, in one transaction.
    static void SaveKeenBLinesData();

private:
    // One follicle value under "GYN.AutoFollicle<number>.<suffix>".
    static bool SaveData(UDBMeasManage* p_store, const UMeasQualifier& qualifier, int32_t n_number,
                         const char* sz_suffix, const UValueWithUnit& value);
    static bool SaveData(UDBMeasManage* p_store, int32_t n_index, int32_t n_item_id, float f_value);
    static bool SaveData(UDBMeasManage* p_store, int32_t n_index, int32_t n_item_id, int32_t n_value);
    static bool SaveData(UDBMeasManage* p_store, int32_t n_index, int32_t n_item_id, const std::string& str_value);
    // Deletes the stored follicle values of one side.
    static void ClearData(QUAL_LOC_ENUM e_side);
};
