#pragma once

// The measurement settings a frame or cine file keeps beside its
// measurements: the group "Measurement_Result_Group" directly under the
// file's root (result window, ruler and cursor settings, the Zuvavir
// automatic-trace and VTI parameters, the Zuvavir parameter units and
// captions, the VTI cine graph and the ids of the images with
// measurements). Saving writes it and then the measurements; loading
// applies it, after which the caller rebuilds the measurements.
//
// Main task thread only.

#include "GaugeworkExport.h"

#include <cstdint>

class UCinMeasResultViewData;
class UGroupParaNode;

class GAUGEWORK_EXPORT UMeasCineFileData
{
public:
    // The block (when the layer has a result view), then the measurements;
    // answers what saving the measurements answers.
    static bool SaveToGroup(UGroupParaNode& root, int32_t n_file_type);
    // Reads the block and applies all of it; false (nothing applied) when
    // the block does not read. A root without the block applies the
    // defaults of a new record.
    static bool LoadFromGroup(UGroupParaNode& root, const char* sz_path);
    // In a back application only: applies the Zuvavir automatic-calculation
    // part of the block.
    static bool LoadAutoCalcParam(UGroupParaNode& root, const char* sz_path);

    // The steps of the three above. The record's parameter entries are a
    // buffer of m_nPWParamCount entries that the caller of Collect made;
    // Read makes it with new[] and the caller frees it with delete[].
    static bool CollectResultViewData(UCinMeasResultViewData& data);
    static bool WriteResultViewData(UGroupParaNode& root, const UCinMeasResultViewData& data);
    static bool ReadResultViewData(UGroupParaNode& root, UCinMeasResultViewData& data);

    UMeasCineFileData() = delete;

private:
    // Steps shared by both loads.
    static void ApplyAutoCalc(const UCinMeasResultViewData& data, const char* sz_path);
};
