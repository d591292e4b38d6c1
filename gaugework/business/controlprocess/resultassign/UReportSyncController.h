#pragma once

#include "GaugeworkExport.h"

#include <vector>

class UMeasDBAssignData;
struct UEditMeasDataInfo;
struct UUnivMeasData;

// Carries edits made on the report side back to the measurement side: the
// result windows and the live controllers (and so their rulers) take the
// edited values, and the controllers of changed assigned results are told.
class GAUGEWORK_EXPORT UReportSyncController
{
public:
    // Well-known objects and messages.
    static constexpr int s_nMeasLayerId = 2469;
    static constexpr int s_nMeasManagerId = 2471;
    static constexpr int s_nMsgUpdateResultView = 26310;
    static constexpr int s_nMsgTravelTree = 26157;
    static constexpr short s_nUpdateEditedRows = 0;
    static constexpr short s_nUpdateAssignedRows = 2;
    // The menu-input items and the ops of the controllers that hold them.
    static constexpr int s_nMenuInputItemA = 113780;
    static constexpr int s_nMenuInputItemB = 113781;
    static constexpr int s_nMenuInputOpA = 113777;
    static constexpr int s_nMenuInputOpB = 113778;

    static void OnReportDataChange(const std::vector<UEditMeasDataInfo>& vec_edits);
    static void OnAssignDataChange(const std::vector<UMeasDBAssignData>& vec_rows);

private:
    friend struct UReportSyncControllerTestAccess;

    static void SyncResultWindow(const std::vector<UEditMeasDataInfo>& vec_edits);
    static void SyncRuler(const std::vector<UEditMeasDataInfo>& vec_edits);
    static void SyncController4Result(const UUnivMeasData& data);
    static void SyncController4MenuInputResult(const UUnivMeasData& data);
};
