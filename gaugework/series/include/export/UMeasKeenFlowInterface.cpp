#include "UMeasKeenFlowInterface.h"

#include "CustomizedStreamixMassMeas.h"
#include "UMeasFlowFeatureInterfaceImp.h"

namespace
{
using Imp = UMeasFlowFeatureInterfaceImp;

constexpr UMeasFlowFeatureTraits kTraits = {
    .szLogger = UMeasKeenFlowInterface::s_szLogger,
    .szAssertSource = "UMeasKeenFlowInterface",
    .nSubOpAssertLine = 83,
    .nUniqueNameAssertLine = 561,
    .nInsertMsg = UMeasKeenFlowInterface::s_nMsgInsertMeas,
    .bStreamixRules = false,
};
} // namespace

void UMeasKeenFlowInterface::GetMeasItemList(const UGUID& field_guid, int view_type, int kind_mask,
                                             std::vector<int>& ids)
{
    Imp::GetMeasItemList(kTraits, field_guid, view_type, kind_mask, ids);
}

const char* UMeasKeenFlowInterface::GetItemName(int id)
{
    static std::string s_strName;
    return Imp::GetItemName(id, s_strName);
}

void UMeasKeenFlowInterface::GetItemIcon(int id, std::string& icon, unsigned int& colour)
{
    Imp::GetItemIcon(id, icon, colour, false);
}

std::string UMeasKeenFlowInterface::GetKeenFlowMeasQualifier(int distance, int side)
{
    return Imp::GetMeasQualifier(distance, side);
}

void* UMeasKeenFlowInterface::GenerateCustomizedKeenFlowMassMeas(int id, const UGUID& guid, const std::string& name,
                                                                 const std::string& qualifier)
{
    return Imp::GenerateCustomizedMassMeas(id, guid, name, qualifier);
}

bool UMeasKeenFlowInterface::IsGenOpItem(int id) { return Imp::IsGenOpItem(id); }

bool UMeasKeenFlowInterface::IsGenOpItem(const std::string& unique_name) { return Imp::IsGenOpItem(unique_name); }

void UMeasKeenFlowInterface::SetPWParam(const UGUID& exam_mode) { Imp::SetPWParam(kTraits, exam_mode); }

std::tuple<bool, int> UMeasKeenFlowInterface::IsQualLocTypeUndefined(const std::string& text,
                                                                     std::tuple<const char*, const char*> names)
{
    const int n_type = GetLocType(text, names);
    return {n_type != -1, n_type};
}

std::tuple<bool, int> UMeasKeenFlowInterface::IsQualDistanceTypeUndefined(
    const std::string& text, std::tuple<const char*, const char*, const char*> names)
{
    const int n_type = GetDistType(text, names);
    return {n_type != -1, n_type};
}

int UMeasKeenFlowInterface::GetLocType(const std::string& text, std::tuple<const char*, const char*> names)
{
    return Imp::GetLocType(text, names);
}

int UMeasKeenFlowInterface::GetDistType(const std::string& text,
                                        std::tuple<const char*, const char*, const char*> names)
{
    return Imp::GetDistType(text, names);
}

bool UMeasKeenFlowInterface::IsLRMeas(int id) { return Imp::IsLRMeas(id); }

bool UMeasKeenFlowInterface::IsPositionMeas(int id, std::vector<std::string>& captions, std::vector<std::string>& keys)
{
    return Imp::IsPositionMeas(id, captions, keys);
}

void UMeasKeenFlowInterface::PrepareMeasQualifier(int id, const std::map<std::string, std::string>& attributes)
{
    Imp::PrepareMeasQualifier(kTraits, id, attributes);
}

bool UMeasKeenFlowInterface::StartMeas(int id, int start_param) { return Imp::StartMeas(id, start_param); }

bool UMeasKeenFlowInterface::StartInsertTypeMeas(int id, const std::map<std::string, std::string>&,
                                                 const std::string& name, const UGUID& guid)
{
    static CustomizedStreamixMassMeas s_record;
    return Imp::StartInsertTypeMeas(kTraits, s_record, id, name, guid);
}

bool UMeasKeenFlowInterface::ExitMeas() { return Imp::ExitMeas(); }

bool UMeasKeenFlowInterface::CleasAllMeas() { return Imp::ClearAllMeas(); }

int UMeasKeenFlowInterface::GetMeasIdFromUnicName(const std::string& unique_name)
{
    return Imp::GetMeasIdFromUnicName(kTraits, unique_name);
}

void UMeasKeenFlowInterface::GetUMeasUnicNameFromId(int id, std::string& unique_name)
{
    unique_name = Imp::GetUniqueNameById(id);
}
