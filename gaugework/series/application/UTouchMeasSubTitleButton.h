#pragma once

#include "GaugeworkExport.h"
#include "UMeasCmdButton.h"

#include <cstdint>
#include <string>
#include <vector>

// A measurement button that cycles through the values of a qualifier (the
// position property or the intima-media angle): its release starts the
// current value's function, and the current value shows as a sub-title
// under the caption. It follows selections made elsewhere (0x1000017).
class GAUGEWORK_EXPORT UTouchMeasSubTitleButton : public UMeasCmdButton
{
public:
    enum : int
    {
        kType = 199
    };

    UTouchMeasSubTitleButton(UObject* parent, int x, int y, int width, int height,
                             const std::vector<int32_t>& funcIds, int ownFuncId);
    // Without values: the caption shows in mode 1 and a release starts -10.
    UTouchMeasSubTitleButton(UObject* parent, int x, int y, int width, int height, int ownFuncId);
    ~UTouchMeasSubTitleButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    void MouseLBUp(UMessage* msg) override;
    void AddCombineIcon() override;

    const std::string& GetSubTitleText() const { return m_SubTitle; }
    void SetSubTitleText(const std::string& text) { m_SubTitle = text; }
    void SetCurSel(int index) { m_nCurSel = index; }
    int GetCurSel() const { return m_nCurSel; }
    // The current selection's function id, -10 outside the list.
    int GetCurFuncId() const;
    const std::vector<int32_t>& GetChildFuncIds() const { return m_vChildFuncIds; }
    UPoint GetChildTextPosi(int textWidth, int textHeight) const;
    UPoint GetCaptionTextPosi(int captionY) const;

private:
    std::string m_SubTitle;
    int32_t m_nCurSel = 0;
    std::vector<int32_t> m_vChildFuncIds;
};
