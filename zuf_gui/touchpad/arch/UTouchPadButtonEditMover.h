#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UTouchPadButton;

// The edit drag's hold on its button: whether the button's home was
// captured for the drag under way, and the id of a delete button (-1:
// none).
class ZUF_GUI_EXPORT UTouchPadButtonEditMover
{
public:
    explicit UTouchPadButtonEditMover(UTouchPadButton* button) : m_pButton(button) {}

    UTouchPadButton* GetButton() const { return m_pButton; }
    int GetDelButtonId() const { return m_nDelButtonId; }
    void SetDelButtonId(int id) { m_nDelButtonId = id; }
    bool IsCaptured() const { return m_bCaptured; }
    void SetCaptured(bool captured) { m_bCaptured = captured; }

private:
    UTouchPadButton* m_pButton;
    int32_t m_nDelButtonId = -1;
    bool m_bCaptured = false;
};
