#pragma once

// One fuzz input for the readers of a file's root: the settings block and
// the "Measure" group read from the same tree, built by the "Measure"
// group's tree program (FrameMeasureGroupFuzz.h) with the block's names
// added to its own. Reading never crashes and never reads past a stored
// buffer; the parameter entries read match the stored count; a block that
// reads writes back and reads again to the same record.

#include "FrameMeasureGroupFuzz.h"
#include "UCinMeasResultViewData.h"
#include "UMeasCineFileData.h"
#include "UMeasKeenFLCSettingDataMng.h"

#include <memory>

namespace frame_settings_fuzz
{
inline const std::vector<std::string>& Names()
{
    static const std::vector<std::string> s_names = [] {
        std::vector<std::string> names = frame_measure_fuzz::Names();
        for (const char* sz : {"Measurement_Result_Group", "Measurement_Version", "Measurement_Result_Win_Posi",
                               "Measurement_Result_BG_Color", "Measurement_Result_Resting_Color",
                               "Measurement_Result_Active_Color", "Measurement_Ruler_Resting_Color",
                               "Measurement_Ruler_Active_Color", "Measurement_Result_Win_Display",
                               "Measurement_Auto_Trace_Param", "Measurement_PW_Param_Count",
                               "Measurement_PW_Param_Map", "Measurement_Cursor_Size", "Measurement_Line_Display",
                               "Measurement_Ellispe_Cursor_Display", "Measurement_Result_Display_Method",
                               "Measurement_PWSCOPE", "Measurement_Dimg_Guids_Size", "Measurement_VTI_CIN_DIAM",
                               "Measurement_VTI_Graph_On", "Measurement_VTI_Param",
                               "Measurement_KEENFLC_PARAM_DATA", "Measurement_VTI_CIN_GRAPH_DATA",
                               "Measurement_Dimg_Guids"})
            names.emplace_back(sz);
        return names;
    }();
    return s_names;
}

inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

// True when the block read.
inline bool CheckOneInput(const uint8_t* p_data, size_t n_size)
{
    UGroupParaNode root("");
    frame_measure_fuzz::BuildTree(p_data, n_size, root, &Names());
    UCinMeasResultViewData data;
    const bool b_read = UMeasCineFileData::ReadResultViewData(root, data);
    std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> entries(data.m_pPWParamMap);
    Require(data.m_nPWParamCount >= 0 && (data.m_nPWParamCount == 0) == (data.m_pPWParamMap == nullptr));
    Require(data.m_vecVTIGraphData.size() <= 6);
    UFrmMeasData measure;
    UFrmMeasDataVisitor::ReadMeasFromFrm(&root, measure, "");
    if (b_read)
    {
        UGroupParaNode again("");
        Require(UMeasCineFileData::WriteResultViewData(again, data));
        UCinMeasResultViewData second;
        Require(UMeasCineFileData::ReadResultViewData(again, second));
        std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> second_entries(second.m_pPWParamMap);
        Require(second.m_nPWParamCount == data.m_nPWParamCount);
        Require(data.m_nPWParamCount == 0 ||
                std::memcmp(second.m_pPWParamMap, data.m_pPWParamMap,
                            sizeof(UPWParameterUnitCaptionMap::Entry) * static_cast<size_t>(data.m_nPWParamCount)) ==
                    0);
        Require(second.m_vecImageGuid == data.m_vecImageGuid && second.m_nPWScope == data.m_nPWScope &&
                second.m_autoTraceParam == data.m_autoTraceParam);
    }
    // The block's reader stores the follicle setting; the next input starts
    // from none.
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(-1);
    return b_read;
}
} // namespace frame_settings_fuzz
