#pragma once

#include <map>
#include <string>
#include <vector>

#include "UChangeSet.h"
#include "UGUID.h"
#include "UParamItem.h"

class UParamLabelObject;

// The labels of one display mode on one image: the mode's configured items,
// the label objects, and the texts they formed, each key's first one.
class UParamLabelGroup {
public:
    explicit UParamLabelGroup(const UGUID& image);
    virtual ~UParamLabelGroup();

    UParamLabelGroup(const UParamLabelGroup&) = delete;
    UParamLabelGroup& operator=(const UParamLabelGroup&) = delete;

    void LoadConfig(const char* modeName);
    void AddLabel(const char* key);
    void UpdateLabels();
    // Keeps the text when the key is configured for the mode and has none yet.
    bool SetLabelText(const std::string& key, const std::string& text);
    bool FindParamItem(const std::string& key, UParamItem& out) const;
    const std::string& GetTitle() const { return m_strTitle; }
    const std::vector<std::string>& GetTextList() const { return m_vTextList; }
    std::size_t GetLabelCount() const { return m_vLabels.size(); }

    virtual void HandleChanges(const UChangeSet& changes, bool* changed);
    virtual void ClearLabels();
    virtual std::string GetConfigFile();

private:
    UGUID m_Image;
    std::vector<UParamItem> m_vItems;
    std::vector<UParamLabelObject*> m_vLabels;
    std::string m_strTitle;
    std::map<std::string, std::string> m_Texts;
    std::vector<std::string> m_vTextList;
};
