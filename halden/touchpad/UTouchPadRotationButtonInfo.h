#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <cstdint>
#include <vector>

// The description of a rotation button: its function and formatter.
class HALDEN_EXPORT UTouchPadRotationButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadRotationButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber);
    ~UTouchPadRotationButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;

    // Kept and copied; the button takes its values from its own description.
    void SetParamList(const std::vector<int64_t>& values) { m_ParamList = values; }
    const std::vector<int64_t>& GetParamList() const { return m_ParamList; }

private:
    std::vector<int64_t> m_ParamList;
};
