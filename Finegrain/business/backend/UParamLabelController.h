#pragma once

#include <map>
#include <string>
#include <vector>

#include "IImgRespondChain.h"
#include "UBeImgController.h"
#include "UGUID.h"

class UCommandHandler;
class UParamLabelGroup;

// The back-end controller of the parameter labels: the harmonic (0) and
// tissue (1) label groups of the loaded exam and their texts by title.
class UParamLabelController : public UBeImgController, public IImgRespondChain {
public:
    explicit UParamLabelController(UCommandHandler* handler);
    ~UParamLabelController() override;

    // Replaces both groups with new ones for the image.
    void RebuildGroups(const UGUID& image);
    const std::map<std::string, std::vector<std::string>>& GetGroupTexts() const { return m_GroupTexts; }

private:
    void ClearGroups();

    std::map<int, UParamLabelGroup*> m_Groups;
    std::map<std::string, std::vector<std::string>> m_GroupTexts;
};
