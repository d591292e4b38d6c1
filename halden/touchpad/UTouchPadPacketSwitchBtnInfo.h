#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <vector>

// A bottom button that switches between the functions of other infos. The
// children are not owned: their owner outlives this info, and a copy lists
// the same children.
class HALDEN_EXPORT UTouchPadPacketSwitchBtnInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadPacketSwitchBtnInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra,
                                 int x, int y, int width, int height, int pageIndex, int positionNumber);
    UTouchPadPacketSwitchBtnInfo(const UTouchPadPacketSwitchBtnInfo&) = default;
    ~UTouchPadPacketSwitchBtnInfo() override;

    UWidgetInfo* Clone() const override;
    // 45 and 48 make their switch buttons; other types nothing.
    UWidget* Create(UGraphObject* parent) override;

    void AddChildWidget(UTouchPadPresetWidgetInfo* info);
    void SetCurrentParamIndex(int index) { m_nCurrentParamIndex = index; }
    int GetCurrentParamIndex() const { return m_nCurrentParamIndex; }
    const std::vector<UTouchPadPresetWidgetInfo*>& GetWidgetList() const { return m_Children; }

private:
    std::vector<UTouchPadPresetWidgetInfo*> m_Children;
    int m_nCurrentParamIndex = 0;
};
