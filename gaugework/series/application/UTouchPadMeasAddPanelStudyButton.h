#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadButton.h"

#include <cstdint>

class USinglePtn;

// A study on the page editor's add panel: a release on its caption is an
// ordinary release, a release on its arrow opens the study's items in the
// add panel.
class GAUGEWORK_EXPORT UTouchPadMeasAddPanelStudyButton : public UTouchPadButton
{
public:
    enum : int
    {
        ID_EDIT_DATA = 0x1001058,
        MSG_OPEN_STUDY = 5509,
    };

    UTouchPadMeasAddPanelStudyButton(UObject* parent, int id, int x, int y, int width, int height, int studyId);
    ~UTouchPadMeasAddPanelStudyButton() override;

    void MouseLBUp(UMessage* msg) override;

    int GetStudyId() const { return m_nStudyId; }
    // Takes the arrow pattern (a child of the button).
    void SetArrowPattern(USinglePtn* arrow) { m_pArrow = arrow; }
    USinglePtn* GetArrowPattern() const { return m_pArrow; }

private:
    int32_t m_nStudyId;
    USinglePtn* m_pArrow = nullptr;
};
