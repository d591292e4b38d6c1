#pragma once

#include "HaldenExport.h"
#include "UGUID.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <string>

// A button that switches to an exam mode of a probe. The exam mode is held
// under "ExamModeId", the probe in its own field.
class HALDEN_EXPORT UTouchPadQuickSwitchButtonSpec : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadQuickSwitchButtonSpec(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra,
                                   int secondExtra, int x, int y, int width, int height);
    UTouchPadQuickSwitchButtonSpec(const UTouchPadQuickSwitchButtonSpec&) = default;
    ~UTouchPadQuickSwitchButtonSpec() override;

    UWidgetInfo* Clone() const override;
    // The formatter's text for the exam mode id.
    std::string GetText() const override;
    UWidget* Create(UGraphObject* parent) override;
    bool CheckWidgetInfo(int probeId) const override;
    // Same type and probe, and the same exam mode or none on both.
    bool EqualWidgetInfo(const UTouchPadPresetWidgetInfo* other) const override;
    // Both name the same exam mode of the same probe.
    bool CheckSameWidget(UTouchPadPresetWidgetInfo* other) override;

    int GetProbeId() const { return m_nProbeId; }
    void SetProbeId(int probeId) { m_nProbeId = probeId; }
    // "ExamModeKey", when present, becomes the text form of its GUID under
    // "ExamModeId".
    void FormateExamModeID();
    // The text's bytes padded with zeros; longer texts give their first 16.
    UGUID GenerateStdGUID(const char* value) const;

private:
    int m_nProbeId = 0;
};
