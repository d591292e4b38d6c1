#include "UParamLabelGroup.h"

#include "UEnvironmentConfig.h"
#include "UParamGroupConfigParser.h"
#include "UParamLabelObject.h"
#include "UParamLabelObjectFactory.h"

UParamLabelGroup::UParamLabelGroup(const UGUID& image) : m_Image(image) {}

UParamLabelGroup::~UParamLabelGroup()
{
    ClearLabels();
}

void UParamLabelGroup::LoadConfig(const char* modeName)
{
    UParamGroupConfigParser::LoadParamLabelStyleOnce();
    const std::string path = GetConfigFile();
    UParamGroupConfigParser parser(path.c_str());
    std::string title;
    parser.ParseMode(modeName, title, m_vItems);
    m_strTitle = title;
}

void UParamLabelGroup::AddLabel(const char* key)
{
    if (UParamLabelObject* label =
            CreateParamLabelObject(UParamLabelObjectFactory::Instance(), this, m_Image, key, nullptr))
        m_vLabels.push_back(label);
}

void UParamLabelGroup::UpdateLabels()
{
    for (UParamLabelObject* label : m_vLabels)
        label->Update();
}

bool UParamLabelGroup::SetLabelText(const std::string& key, const std::string& text)
{
    UParamItem item;
    if (m_Texts.count(key) != 0 || !FindParamItem(key, item))
        return false;
    m_Texts.emplace(key, text);
    m_vTextList.push_back(text);
    return true;
}

bool UParamLabelGroup::FindParamItem(const std::string& key, UParamItem& out) const
{
    for (const UParamItem& item : m_vItems)
        if (item.key == key) {
            out = item;
            return true;
        }
    return false;
}

void UParamLabelGroup::HandleChanges(const UChangeSet& changes, bool* changed)
{
    if (changed != nullptr)
        *changed = false;
    for (const auto& [image, records] : changes)
        if (image == m_Image) {
            for (UParamLabelObject* label : m_vLabels)
                label->HandleChanges(records, changed);
            return;
        }
}

void UParamLabelGroup::ClearLabels()
{
    for (UParamLabelObject* label : m_vLabels)
        delete label;
    m_vLabels.clear();
}

std::string UParamLabelGroup::GetConfigFile()
{
    const char* path = UEnvironmentConfig::GetInstance()->GetLocation("ParamGroupConfigFile", true);
    return path != nullptr ? path : "";
}
