#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// The measurement package as the KeenFlow flow feature sees it from its own
// panel; the twin of UMeasStreamixInterface, whose rules it shares except
// that its lists hold only the study's own custom operations, studies always
// show closed, the position property is kept per position list, and its
// auto-trace defaults replace whatever was set. All static; main task
// thread only.
class GAUGEWORK_EXPORT UMeasKeenFlowInterface
{
public:
    static constexpr int s_nEnterMeasMsgId = 5429;
    static constexpr int s_nExitMeasMsgId = 5372;
    static constexpr int s_nMeasResultEndId = 5376;
    // Kept for the feature; the package never publishes it.
    static constexpr int s_nKeenFlowChangedMsgId = 5548;
    // The feature's request for an inserted measurement.
    static constexpr int s_nMsgInsertMeas = 26674;

    static constexpr const char* s_szLogger = "zuvavir.application.meas.keenflow";

    static void GetMeasItemList(const UGUID& field_guid, int view_type, int kind_mask, std::vector<int>& ids);
    // Valid until the next call of this class; null without an operation.
    static const char* GetItemName(int id);
    static void GetItemIcon(int id, std::string& icon, unsigned int& colour);
    static std::string GetKeenFlowMeasQualifier(int distance, int side);
    // A new CustomizedStreamixMassMeas the caller owns and deletes.
    static void* GenerateCustomizedKeenFlowMassMeas(int id, const UGUID& guid, const std::string& name,
                                                    const std::string& qualifier);

    static int GetEnterMeasMsgId() { return s_nEnterMeasMsgId; }
    static int GetExitMeasMsgId() { return s_nExitMeasMsgId; }
    static int GetMeasResultEndId() { return s_nMeasResultEndId; }
    static int GetKeenFlowChangedMsgId() { return s_nKeenFlowChangedMsgId; }

    static bool IsGenOpItem(int id);
    static bool IsGenOpItem(const std::string& unique_name);
    // The exam mode's auto-trace defaults (PS, ED, TAMAX, PI, RI, SD, HR).
    static void SetPWParam(const UGUID& exam_mode);
    static std::tuple<bool, int> IsQualLocTypeUndefined(const std::string& text,
                                                        std::tuple<const char*, const char*> names);
    static std::tuple<bool, int> IsQualDistanceTypeUndefined(const std::string& text,
                                                             std::tuple<const char*, const char*, const char*> names);
    static bool IsLRMeas(int id);
    static bool IsPositionMeas(int id, std::vector<std::string>& captions, std::vector<std::string>& keys);
    static void PrepareMeasQualifier(int id, const std::map<std::string, std::string>& attributes);
    static bool StartMeas(int id, int start_param);
    // As UMeasStreamixInterface, with this class's own record and message.
    static bool StartInsertTypeMeas(int id, const std::map<std::string, std::string>& attributes,
                                    const std::string& name, const UGUID& guid);
    static bool ExitMeas();
    static bool CleasAllMeas();
    static int GetMeasIdFromUnicName(const std::string& unique_name);
    static void GetUMeasUnicNameFromId(int id, std::string& unique_name);

private:
    static int GetLocType(const std::string& text, std::tuple<const char*, const char*> names);
    static int GetDistType(const std::string& text, std::tuple<const char*, const char*, const char*> names);
};
