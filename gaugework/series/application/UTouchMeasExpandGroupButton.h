#pragma once

#include "GaugeworkExport.h"
#include "UMeasCmdButton.h"

#include <cstdint>
#include <string>
#include <vector>

// A study shown as one tall button with its items inside: a command button
// per item, stacked under the group's caption. A release of any of them
// tells the measurement menu manager that the group was used.
class GAUGEWORK_EXPORT UTouchMeasExpandGroupButton : public UMeasCmdButton
{
public:
    enum : int
    {
        kType = 200,
        MSG_GROUP_USED = 26152,
    };
    static constexpr int kSubButtonWidth = 180;
    static constexpr int kFirstSubButtonY = 87;

    UTouchMeasExpandGroupButton(UObject* parent, int x, int y, int width, int height, const std::string& groupName,
                                const std::vector<std::string>& captions, const std::vector<int32_t>& funcIds,
                                int measId);
    ~UTouchMeasExpandGroupButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    void OnEnterEditMode() override;
    void OnExitEditMode() override;

    const std::string& GetGroupName() const { return m_GroupName; }
    void SetGroupName(const std::string& name) { m_GroupName = name; }
    int GetExpandGroupFuncId() const { return m_nExpandGroupFuncId; }
    void SetExpandGroupFuncId(int funcId) { m_nExpandGroupFuncId = funcId; }
    UPoint GetCaptionTextPosi(int textWidth) const;
    const std::vector<UMeasCmdButton*>& GetSubButtons() const { return m_vSubButtons; }
    const std::vector<std::string>& GetChildCaptions() const { return m_vCaptions; }

private:
    std::string m_GroupName;
    std::vector<UMeasCmdButton*> m_vSubButtons;
    std::vector<std::string> m_vCaptions;
    std::vector<int32_t> m_vChildFuncIds;
    int32_t m_nExpandGroupFuncId = -1;
};
