#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>
#include <vector>

class UParamToStr;

// A strip of four buttons, one per value of a parameter, the one of the
// current value highlighted; a tap on one sets the parameter to its value.
// Only values with a button at their position count.
class HALDEN_EXPORT URotationTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kChildCount = 4;
    static constexpr int MAIL_CHILD_CLICKED = 0x1002004;

    URotationTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~URotationTouchPadButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    int GetFuncId() override { return m_nFuncId; }

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    // Captions, enabled state, the current value and the change notices.
    void InitParam();
    void SetFuncId(int funcId) { m_nFuncId = funcId; }
    // Not owned.
    void SetParamToStr(UParamToStr* formatter) { m_pParamToStr = formatter; }
    void SetParamList(const std::vector<int64_t>& values) { m_ParamList = values; }
    const std::vector<int64_t>& GetParamList() const { return m_ParamList; }
    int GetCurIndex() const { return m_nCurIndex; }
    UTouchPadButton* GetChildButton(int index) const;

private:
    // The owner's current value.
    long long AskCurrentValue();
    // The first child whose value equals the value becomes current.
    void HighlightValue(long long value);
    int ValueCount() const;

    std::vector<UTouchPadButton*> m_Children;
    std::vector<int64_t> m_ParamList;
    int32_t m_nCurIndex = -1;
    int32_t m_nFuncId = -10;
    int32_t m_nOutMsg = 0;
    UParamToStr* m_pParamToStr = nullptr;
};
