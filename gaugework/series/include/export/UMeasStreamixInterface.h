#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class UParamTouchPadButton;
class UWidget;

// The measurement package as the Streamix flow feature sees it from its own
// panel: the items of an exam mode and image type with their names and
// icons, qualifiers prepared from the feature's attribute maps, measurement
// items and inserted measurements started, measurement left or cleared,
// auto-trace defaults, and the ids of the messages the package publishes.
// Its twin for KeenFlow is UMeasKeenFlowInterface. All static; main task
// thread only.
class GAUGEWORK_EXPORT UMeasStreamixInterface
{
public:
    // Published by the package: measurement entered, left, a step's
    // results updated, and an inserted measurement made and started
    // (lParam: its new definition id).
    static constexpr int s_nEnterMeasMsgId = 5429;
    static constexpr int s_nExitMeasMsgId = 5372;
    static constexpr int s_nMeasResultEndId = 5376;
    static constexpr int s_nStreamixChangedMsgId = 5477;
    // Asks the manager to make and start an inserted measurement.
    static constexpr int s_nMsgInsertMeas = 26243;

    static constexpr const char* s_szLogger = "zuvavir.application.meas.streamix";

    // Appends the items of the field's standard package for the view type:
    // kind mask 2 measurements, 4 calculations, 14 every kind. An id
    // already in the list is not added again; without a package or a
    // study for the view nothing is added.
    static void GetMeasItemList(const UGUID& field_guid, int view_type, int kind_mask, std::vector<int>& ids);
    // Appends every usable sub-operation of a study; nothing for another id.
    static void GetMeasSubItemList(int id, std::vector<int>& ids);
    // The caption; a measurement with a prefix has it in front. Valid until
    // the next call; null without an operation.
    static const char* GetItemName(int id);
    static int GetIdByUniqueName(const char* unique_name);
    static std::string GetUniqueNameById(int id);
    // The icon name and its colour; studies show open or closed.
    static void GetItemIcon(int id, std::string& icon, unsigned int& colour, bool open);
    // The qualifier text of a distance and a side value.
    static std::string GetStreamixMeasQualifier(int distance, int side);
    // A new CustomizedStreamixMassMeas the caller owns and deletes.
    static void* GenerateCustomizedStreamixMassMeas(int id, const UGUID& guid, const std::string& name,
                                                    const std::string& qualifier);

    static int GetEnterMeasMsgId() { return s_nEnterMeasMsgId; }
    static int GetExitMeasMsgId() { return s_nExitMeasMsgId; }
    static int GetMeasResultEndId() { return s_nMeasResultEndId; }
    static int GetStreamixChangedMsgId() { return s_nStreamixChangedMsgId; }

    static bool IsGenOpItem(int id);
    static bool IsGenOpItem(const std::string& unique_name);
    // The exam mode's auto-trace defaults (PS, ED, TAMAX, PI, RI, SD, HR),
    // only while the user has set none.
    static void SetPWParam(const UGUID& exam_mode);
    // (true, 1 or 2) when the text is the first or second name, else
    // (false, -1): the flag tells that the type is known.
    static std::tuple<bool, int> IsQualLocTypeUndefined(const std::string& text,
                                                        std::tuple<const char*, const char*> names);
    static std::tuple<bool, int> IsQualDistanceTypeUndefined(const std::string& text,
                                                             std::tuple<const char*, const char*, const char*> names);
    static bool IsLRMeas(int id);
    // The captions and keys of the operation's position properties; false
    // when it has no position list.
    static bool IsPositionMeas(int id, std::vector<std::string>& captions, std::vector<std::string>& keys);
    // Side and position property of the coming measurement from the
    // feature's attributes; values the package does not know are logged.
    static void PrepareMeasQualifier(int id, const std::map<std::string, std::string>& attributes);
    // Posts the start of the item; false without an operation.
    static bool StartMeas(int id, int start_param);
    // Posts the request to insert a measurement made from the operation
    // under the name. The request carries the address of one record of this
    // class, which the next call overwrites. The attributes are not read.
    static bool StartInsertTypeMeas(int id, const std::map<std::string, std::string>& attributes,
                                    const std::string& name, const UGUID& guid);
    static bool ExitMeas();
    static bool CleasAllMeas();
    static int GetMeasIdFromUnicName(const std::string& unique_name);
    static void GetUMeasUnicNameFromId(int id, std::string& unique_name);
    // A shown list button of the parameter under the parent, which owns it;
    // null when the parameter has no text converter.
    static UParamTouchPadButton* CreateMeasParamBottomBtn(UWidget* parent, int param_id, int x, int y, int w, int h);

private:
    static int GetLocType(const std::string& text, std::tuple<const char*, const char*> names);
    static int GetDistType(const std::string& text, std::tuple<const char*, const char*, const char*> names);
};
