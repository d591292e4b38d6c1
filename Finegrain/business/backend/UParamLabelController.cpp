#include "UParamLabelController.h"

#include "UFinegrainParamLabelGroup.h"

UParamLabelController::UParamLabelController(UCommandHandler* handler) : UBeImgController(handler)
{
}

UParamLabelController::~UParamLabelController()
{
    ClearGroups();
}

void UParamLabelController::RebuildGroups(const UGUID& image)
{
    ClearGroups();
    m_Groups[0] = new UFinegrainParamLabelGroup(0, image);
    m_Groups[1] = new UFinegrainParamLabelGroup(1, image);
    // The first group with a title wins: two alike keep the harmonic texts.
    for (const auto& [kind, group] : m_Groups)
        m_GroupTexts.emplace(group->GetTitle(), group->GetTextList());
}

void UParamLabelController::ClearGroups()
{
    for (auto& [kind, group] : m_Groups) {
        group->ClearLabels();
        delete group;
    }
    m_Groups.clear();
    m_GroupTexts.clear();
}
