#pragma once

#include "UParamMultiButton.h"
#include "UParamMultiButtonInfo.h"
#include "ZufGuiExport.h"

#include <vector>

// A parameter button over a group of parameters: it shows one member at a
// time and switches to another on request. While its group is expanded
// elsewhere, presses and turns become step requests for that view instead
// of steps, and a click only asks for the pop-up.
class ZUF_GUI_EXPORT UExpandParamMultiButton : public UParamMultiButton
{
public:
    // Received: show this member of the group (lParam its function id).
    static constexpr int MSG_SWITCH_MEMBER = 0x10000cd;
    // Received: the group is expanded (wParam > 0) or not; lParam the
    // function id of a member.
    static constexpr int MSG_EXPANDED = 0x10000ce;
    // Published while expanded: step (wParam the direction, lParam the
    // function id).
    static constexpr int MSG_STEP_REQUEST = 0x10000cc;
    static constexpr int MSG_POPUP_REQUEST = 0x10000cb;

    // Keeps copies of the records (null ones are skipped) and shows the
    // member at the index; an index outside the group leaves an empty
    // button with the undefined function.
    UExpandParamMultiButton(const std::vector<UParamMultiButtonInfo*>& infos, int curIndex);
    ~UExpandParamMultiButton() override;

    const char* GetClassName() const override { return "UExpandParamMultiButton"; }
    // Member switches and the expanded state, then the parameter button's.
    void HandleSyncMessage(UMessage* msg) override;
    void OnClick() override;
    void Pressed(MultiButtonDirection direction) override;
    void OnRotation(MultiButtonDirection direction, int count) override;

    bool IsExpanded() const { return mExpanded; }
    int GetCurIndex() const { return mCurIndex; }
    const std::vector<UParamMultiButtonInfo>& GetParamInfos() const { return mParamInfos; }

private:
    // Shows the member at the current index (nothing for one outside).
    void InitParam();
    int FindMember(int64_t funcId) const;
    bool CanRequestSteps(MultiButtonDirection direction) const;

    bool mExpanded = false;
    int mCurIndex;
    std::vector<UParamMultiButtonInfo> mParamInfos;
};
