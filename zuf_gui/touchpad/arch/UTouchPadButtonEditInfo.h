#pragma once

#include "UPoint.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UObject;
class UPageTurningTimer;
class UWidget;

// What a touch-panel button remembers of its edit drag: where it came from
// (the home parent and its place there, null while no drag is recorded),
// how far it moved, where the finger touched, the delete button a page may
// give it, and the timer that turns the page while it is held at an edge.
class ZUF_GUI_EXPORT UTouchPadButtonEditInfo
{
public:
    UTouchPadButtonEditInfo();
    // Frees the timer and the delete button.
    virtual ~UTouchPadButtonEditInfo();
    UTouchPadButtonEditInfo(const UTouchPadButtonEditInfo&) = delete;
    UTouchPadButtonEditInfo& operator=(const UTouchPadButtonEditInfo&) = delete;

    // Frees the delete button and forgets it.
    virtual void ReleaseEditDelButton();

    UObject* m_pHomeParent = nullptr;
    int32_t m_nMovedX = 0;
    int32_t m_nMovedY = 0;
    int32_t m_nHomeX = 0;
    int32_t m_nHomeY = 0;
    UPoint m_TapPoint{0, 0};
    UWidget* m_pEditDelButton = nullptr;
    UPageTurningTimer* m_pPageTurningTimer;
};
