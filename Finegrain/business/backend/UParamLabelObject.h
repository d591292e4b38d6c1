#pragma once

#include <string>
#include <vector>

#include "UChangeSet.h"
#include "UGUID.h"

class UParamLabelGroup;

// One parameter label beside an image: asked to update, it forms its text
// from the loaded exam and hands key and text to its group.
class UParamLabelObject {
public:
    UParamLabelObject(UParamLabelGroup* group, const UGUID& image, std::string key)
        : m_pGroup(group), m_Image(image), m_strKey(std::move(key))
    {
    }
    virtual ~UParamLabelObject() = default;

    UParamLabelObject(const UParamLabelObject&) = delete;
    UParamLabelObject& operator=(const UParamLabelObject&) = delete;

    virtual void HandleChanges(const std::vector<UChangeRecord>& changes, bool* changed) { OnChanges(changes, changed); }
    // True when the text was handed to the group and accepted.
    virtual bool Update() = 0;
    virtual void OnChanges(const std::vector<UChangeRecord>& changes, bool* changed) = 0;

    const std::string& GetKey() const { return m_strKey; }
    const UGUID& GetImage() const { return m_Image; }

protected:
    UParamLabelGroup* m_pGroup;
    UGUID m_Image;
    std::string m_strKey;
};
