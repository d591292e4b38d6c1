#include "UMeasStreamixInterface.h"

#include "CustomizedStreamixMassMeas.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasFlowFeatureInterfaceImp.h"
#include "UMeasMenuSpecFactory.h"
#include "UParamTouchPadButton.h"
#include "UPopingListBottomButton.h"
#include "UWidget.h"

namespace
{
using Imp = UMeasFlowFeatureInterfaceImp;

constexpr UMeasFlowFeatureTraits kTraits = {
    .szLogger = UMeasStreamixInterface::s_szLogger,
    .szAssertSource = "UMeasStreamixInterface",
    .nSubOpAssertLine = 87,
    .nUniqueNameAssertLine = 618,
    .nInsertMsg = UMeasStreamixInterface::s_nMsgInsertMeas,
    .bStreamixRules = true,
};
} // namespace

void UMeasStreamixInterface::GetMeasItemList(const UGUID& field_guid, int view_type, int kind_mask,
                                             std::vector<int>& ids)
{
    Imp::GetMeasItemList(kTraits, field_guid, view_type, kind_mask, ids);
}

void UMeasStreamixInterface::GetMeasSubItemList(int id, std::vector<int>& ids) { Imp::GetMeasSubItemList(id, ids); }

const char* UMeasStreamixInterface::GetItemName(int id)
{
    static std::string s_strName;
    return Imp::GetItemName(id, s_strName);
}

int UMeasStreamixInterface::GetIdByUniqueName(const char* unique_name)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemByUniqueName(unique_name);
    return p_op != nullptr ? p_op->GetNodeId() : -1;
}

std::string UMeasStreamixInterface::GetUniqueNameById(int id) { return Imp::GetUniqueNameById(id); }

void UMeasStreamixInterface::GetItemIcon(int id, std::string& icon, unsigned int& colour, bool open)
{
    Imp::GetItemIcon(id, icon, colour, open);
}

std::string UMeasStreamixInterface::GetStreamixMeasQualifier(int distance, int side)
{
    return Imp::GetMeasQualifier(distance, side);
}

void* UMeasStreamixInterface::GenerateCustomizedStreamixMassMeas(int id, const UGUID& guid, const std::string& name,
                                                                 const std::string& qualifier)
{
    return Imp::GenerateCustomizedMassMeas(id, guid, name, qualifier);
}

bool UMeasStreamixInterface::IsGenOpItem(int id) { return Imp::IsGenOpItem(id); }

bool UMeasStreamixInterface::IsGenOpItem(const std::string& unique_name) { return Imp::IsGenOpItem(unique_name); }

void UMeasStreamixInterface::SetPWParam(const UGUID& exam_mode) { Imp::SetPWParam(kTraits, exam_mode); }

std::tuple<bool, int> UMeasStreamixInterface::IsQualLocTypeUndefined(const std::string& text,
                                                                     std::tuple<const char*, const char*> names)
{
    const int n_type = GetLocType(text, names);
    return {n_type != -1, n_type};
}

std::tuple<bool, int> UMeasStreamixInterface::IsQualDistanceTypeUndefined(
    const std::string& text, std::tuple<const char*, const char*, const char*> names)
{
    const int n_type = GetDistType(text, names);
    return {n_type != -1, n_type};
}

int UMeasStreamixInterface::GetLocType(const std::string& text, std::tuple<const char*, const char*> names)
{
    return Imp::GetLocType(text, names);
}

int UMeasStreamixInterface::GetDistType(const std::string& text,
                                        std::tuple<const char*, const char*, const char*> names)
{
    return Imp::GetDistType(text, names);
}

bool UMeasStreamixInterface::IsLRMeas(int id) { return Imp::IsLRMeas(id); }

bool UMeasStreamixInterface::IsPositionMeas(int id, std::vector<std::string>& captions, std::vector<std::string>& keys)
{
    return Imp::IsPositionMeas(id, captions, keys);
}

void UMeasStreamixInterface::PrepareMeasQualifier(int id, const std::map<std::string, std::string>& attributes)
{
    Imp::PrepareMeasQualifier(kTraits, id, attributes);
}

bool UMeasStreamixInterface::StartMeas(int id, int start_param) { return Imp::StartMeas(id, start_param); }

bool UMeasStreamixInterface::StartInsertTypeMeas(int id, const std::map<std::string, std::string>&,
                                                 const std::string& name, const UGUID& guid)
{
    static CustomizedStreamixMassMeas s_record;
    return Imp::StartInsertTypeMeas(kTraits, s_record, id, name, guid);
}

bool UMeasStreamixInterface::ExitMeas() { return Imp::ExitMeas(); }

bool UMeasStreamixInterface::CleasAllMeas() { return Imp::ClearAllMeas(); }

int UMeasStreamixInterface::GetMeasIdFromUnicName(const std::string& unique_name)
{
    return Imp::GetMeasIdFromUnicName(kTraits, unique_name);
}

void UMeasStreamixInterface::GetUMeasUnicNameFromId(int id, std::string& unique_name)
{
    unique_name = Imp::GetUniqueNameById(id);
}

UParamTouchPadButton* UMeasStreamixInterface::CreateMeasParamBottomBtn(UWidget* parent, int param_id, int x, int y,
                                                                       int w, int h)
{
    // The formatters are the package's shared ones; the button only reads
    // through them.
    auto* p_formatter = const_cast<UParamToStr*>(UMeasMenuSpecFactory::GetParamToStr(param_id));
    if (p_formatter == nullptr)
        return nullptr;
    auto* p_button = new UPopingListBottomButton(parent, 0, x, y, w, h);
    p_button->Init(param_id, p_formatter);
    p_button->SetCanBeVisible(true);
    p_button->Show();
    return p_button;
}
