#pragma once

#include "HaldenExport.h"
#include "UAnimationProcessor.h"

class UTouchPadPagesPanel;

// Turns the swipes of a pages panel into positions of its page strip: the
// processor's hooks call the panel's page-turning steps.
class HALDEN_EXPORT UTouchPadPagesPanelAnimationProcessor : public UAnimationProcessor
{
public:
    UTouchPadPagesPanelAnimationProcessor(int origin, int backward, int forward, int critical,
                                          UOrientation orientation);
    ~UTouchPadPagesPanelAnimationProcessor() override;

    // Not owned; the panel owns the processor.
    void SetProcessorObject(UTouchPadPagesPanel* panel) { m_pPanel = panel; }
    UTouchPadPagesPanel* GetProcessorObject() const { return m_pPanel; }

    void BeforeGestureBegin() override;
    void DoMove(int position) override;
    void AfterAnimationEnd() override;

private:
    UTouchPadPagesPanel* m_pPanel;
};
