#pragma once

#include "HaldenExport.h"
#include "UCycleTouchPadButton.h"

#include <cstdint>
#include <string>
#include <vector>

// A cycle button over a list of values: a press sends the value after the
// current one (wrapping), the display follows the owner's notification; it
// is lit (activated) while the parameter holds a value of its lighting list
// and, with the check-enable flag, disables itself while its value is not
// among those the owner allows. With dynamic parsing both lists are asked
// of the owner on every update. An empty value list sends nothing, shows
// no value and never lights.
class HALDEN_EXPORT UCycleLightingTouchPadButton : public UCycleTouchPadButton
{
public:
    static constexpr int kType3D4D = 221;
    static constexpr int kType = 222;
    static constexpr int PUB_FUNCTION_ITEM_CHANGED = 0x1000088;
    static constexpr int kNoFunction = -10;
    // Value queries (wParam) to the owner.
    static constexpr short kAskValue = 9;
    static constexpr short kAskAllowed = 18;
    static constexpr short kAskParamList = 18 + (1 << 8);
    static constexpr short kAskLightingList = 18 + (2 << 8);
    static constexpr short kAskLighting = 24;
    static constexpr short kAskIcon = 36;

    UCycleLightingTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UCycleLightingTouchPadButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    // 221 for its own style "3D/4D" exactly, else 222.
    int GetType() const override;
    UString GetWidgetType() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    using UCycleTouchPadButton::GetWidgetState;
    // Editing 0, disabled 1, else the stored state.
    UWidgetState GetWidgetState() override;

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    UPoint GetIconStartPos() override;
    void ShowIco() override;
    void SetAppUiStyle(const std::string& style) override;
    void CreateEditSaveSpec() override;
    void InitParam() override;
    void OnUpdateCurrentData(UMessage* msg) override;
    void RefreshCurrentData() override;

    // --- operations the kinds override, in this order ----------------------------
    // The current value is in the lighting list and the button is enabled.
    virtual bool IsLighting();
    // Stores the state for editing, disabled, pressed and lit.
    virtual void SetWidgetState();

    // --- plain operations ----------------------------------------------------------------
    // Only a list with values replaces the old one (the index goes to 0).
    void SetParamList(const std::vector<int64_t>& list);
    void SetLightingList(const std::vector<int64_t>& list) { m_LightingList = list; }
    void SetIndicatorCaption(const std::string& caption) { m_IndicatorCaption = caption; }
    const std::string& GetIndicatorCaption() const { return m_IndicatorCaption; }
    void SetCheckEnableState(bool check) { m_bCheckEnable = check; }
    bool GetCheckEnableState() const { return m_bCheckEnable; }
    void SetDynamicParse(bool dynamic) { m_bDynamicParse = dynamic; }
    bool IsDynamicParse() const { return m_bDynamicParse; }
    void SetDynamicRequestIndex(int index) { m_nDynamicRequestIndex = index; }
    int GetDynamicRequestIndex() const { return m_nDynamicRequestIndex; }
    void SetParamVisible(bool visible) { m_bParamVisible = visible; }
    bool IsParamVisible() const { return m_bParamVisible; }
    void SetSubFuncId(int funcId) { m_nSubFuncId = funcId; }
    int GetSubFuncId() const { return m_nSubFuncId; }
    bool IsIconTitleVisible() const { return m_bTitleVisible; }
    const std::vector<int64_t>& GetParamList() const { return m_ParamList; }
    const std::vector<int64_t>& GetLightingList() const { return m_LightingList; }
    int GetStoredIndex() const { return m_nCurIndex; }
    UWidgetState GetStoredState() const { return m_eCurState; }
    const std::string& GetOwnAppUiStyle() const { return m_OwnAppUiStyle; }

protected:
    // Without a value list nothing is checked.
    void DisableButton();
    // The position of the owner's value in the list; 0 when absent.
    int GetCurrentIndex();
    UWidgetState GetCurrentState();
    void UpdateParamList();
    void UpdateLightingList();
    void UpDateLightState(UMessage* msg);

    // The owner's answer to a value query.
    long long AskOwner(short wParam, long long lParam);
    // The owner's current value.
    long long CurrentValue() { return AskOwner(kAskValue, 0); }
    // The step of the cycle: the next value is sent.
    void StepCycle(UMessage* msg);
    // The text of the value at the stored index; none without values.
    void ShowValueAtIndex();
    // The parameter text goes.
    void ClearParamStr();
    void StoreOwnAppUiStyle(const std::string& style) { m_OwnAppUiStyle = style; }
    bool HasValues() const { return !m_ParamList.empty(); }
    bool InLighting(long long value) const;
    // The image of the state when the button has one; null otherwise.
    const UImage* StateImage();
    // The plain panel button images of every state and the lower text
    // margin the expand buttons draw with.
    void UseExpandLook();

private:
    bool m_bTitleVisible = false;
    bool m_bParamVisible = false;
    bool m_bCheckEnable = false;
    std::string m_OwnAppUiStyle;
    bool m_bDynamicParse = false;
    int32_t m_nDynamicRequestIndex = 0;
    int32_t m_nCurIndex = 0;
    std::vector<int64_t> m_ParamList;
    std::vector<int64_t> m_LightingList;
    UWidgetState m_eCurState = STATE_NORMAL;
    int32_t m_nSubFuncId = kNoFunction;
    std::string m_IndicatorCaption;
};
