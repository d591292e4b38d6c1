#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetGroupInfo.h"

#include <string>
#include <vector>

// A group whose children are the functions an indicator switches between.
// The group makes no widget itself; it keeps the functions that exist.
class HALDEN_EXPORT USwitchIndicatorTouchPadGroupInfo : public UTouchPadPresetGroupInfo
{
public:
    using UTouchPadPresetGroupInfo::UTouchPadPresetGroupInfo;
    USwitchIndicatorTouchPadGroupInfo(const USwitchIndicatorTouchPadGroupInfo&) = default;
    ~USwitchIndicatorTouchPadGroupInfo() override;

    UWidgetInfo* Clone() const override;
    // Null: the group itself creates no widget.
    UWidget* Create(UGraphObject* parent) override;
    void SetIsSubstitute(bool substitute) override { m_bIsSubstitute = substitute; }
    // data: a std::vector<int32_t> of the function ids that exist; the
    // other children leave the list (not destroyed).
    void HandleBefore(void* data) override;
    void UpdateSubWidgetList(const std::vector<UImgFuncDesc>& list) override;

    int GetSelected() const { return m_nSelected; }
    void SetSelected(int selected) { m_nSelected = selected; }
    bool IsSubstitute() const { return m_bIsSubstitute; }
    // first, second, "-", number, "-", each child's function id and "-",
    // then x "-" y; stored under "SwButtonInfoId".
    void CreateButtonInfoId(const char* first, const char* second, int number);
    std::string GetButtonInfoId() const;

private:
    template <typename Keep>
    void KeepChildren(Keep keep);

    int m_nSelected = 0;
    bool m_bIsSubstitute = false;
};
