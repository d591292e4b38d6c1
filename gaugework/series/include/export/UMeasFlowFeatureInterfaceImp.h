#pragma once

#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct CustomizedStreamixMassMeas;

// What tells the two flow-feature facades apart: where they log and report,
// the message that asks the manager for an inserted measurement, and the
// Streamix-only rules (auto-bladder studies left out of the lists, custom
// operations of other studies listed, the position property kept per
// operation, auto-trace defaults only over an untouched set).
struct UMeasFlowFeatureTraits
{
    const char* szLogger;
    const char* szAssertSource;
    int32_t nSubOpAssertLine;
    int32_t nUniqueNameAssertLine;
    int32_t nInsertMsg;
    bool bStreamixRules;
};

// The one implementation behind UMeasStreamixInterface and
// UMeasKeenFlowInterface. Everything is static and runs on the main task.
class UMeasFlowFeatureInterfaceImp
{
public:
    // Objects and messages the facades talk to.
    static constexpr int32_t s_nLayerId = 2469;
    static constexpr int32_t s_nManagerId = 2471;
    static constexpr int32_t s_nControlRootId = 2473;
    static constexpr int32_t s_nMsgItemStartFlag = 26176;
    static constexpr int32_t s_nMsgStartItem = 26239;
    static constexpr int32_t s_nMsgLeaveMeas = 26118;
    static constexpr int32_t s_nMsgClearAll = 26263;
    // The manager reads the record behind lParam when this wParam comes.
    static constexpr int16_t s_nInsertWParam = 255;

    static constexpr uint32_t s_nDefaultIconColour = 65793;
    static constexpr uint32_t s_nStudyIconColour = 332840;

    // Keys of the feature's attribute maps.
    static constexpr const char* s_szLocationKey = "Meas_LocationType";
    static constexpr const char* s_szDistanceKey = "Meas_DistanceType";

    // The measurement region of an application field, which is also the id
    // of that region's standard package; 1 for any field not listed.
    static int32_t GetMeasRegionId(const UGUID& field_guid);

    static void GetMeasItemList(const UMeasFlowFeatureTraits& traits, const UGUID& field_guid, int32_t n_view_type,
                                int32_t n_kind_mask, std::vector<int>& vec_ids);
    // Every usable sub-operation of a study; nothing for another id.
    static void GetMeasSubItemList(int32_t n_id, std::vector<int>& vec_ids);
    // The name in the caller's buffer when it has to be built; null without
    // an operation.
    static const char* GetItemName(int32_t n_id, std::string& str_buffer);
    static void GetItemIcon(int32_t n_id, std::string& str_icon, unsigned int& n_colour, bool b_open);
    static std::string GetMeasQualifier(int32_t n_distance, int32_t n_side);
    // A new record owned by the caller.
    static CustomizedStreamixMassMeas* GenerateCustomizedMassMeas(int32_t n_id, const UGUID& guid,
                                                                   const std::string& str_name,
                                                                   const std::string& str_qualifier);

    static bool IsGenOpItem(int32_t n_id);
    static bool IsGenOpItem(const std::string& str_unique_name);
    static int32_t GetLocType(const std::string& str_text, const std::tuple<const char*, const char*>& names);
    static int32_t GetDistType(const std::string& str_text,
                               const std::tuple<const char*, const char*, const char*>& names);
    static bool IsLRMeas(int32_t n_id);
    static bool IsPositionMeas(int32_t n_id, std::vector<std::string>& vec_captions,
                               std::vector<std::string>& vec_keys);
    static void PrepareMeasQualifier(const UMeasFlowFeatureTraits& traits, int32_t n_id,
                                     const std::map<std::string, std::string>& attributes);
    static bool StartMeas(int32_t n_id, int32_t n_start_param);
    // Fills the class's record and asks the manager to insert from it.
    static bool StartInsertTypeMeas(const UMeasFlowFeatureTraits& traits, CustomizedStreamixMassMeas& record,
                                    int32_t n_id, const std::string& str_name, const UGUID& guid);
    static void SetPWParam(const UMeasFlowFeatureTraits& traits, const UGUID& exam_mode);
    static bool ExitMeas();
    static bool ClearAllMeas();
    static int32_t GetMeasIdFromUnicName(const UMeasFlowFeatureTraits& traits, const std::string& str_name);
    // -1 when the graph knows no definition of the name.
    static int32_t GetIdOfUniqueName(const std::string& str_name);
    static std::string GetUniqueNameById(int32_t n_id);
};
