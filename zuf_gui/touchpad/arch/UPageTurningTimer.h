#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UTouchPadButtonEditInfo;

// Turns the page while a dragged touch-panel button is held at an edge:
// each time it falls due the button's home parent asks its ancestors for
// the next page (direction "next", as made) or the previous one.
class ZUF_GUI_EXPORT UPageTurningTimer : public UInterrupt
{
public:
    explicit UPageTurningTimer(UTouchPadButtonEditInfo* info);
    ~UPageTurningTimer() override;

    // Nothing while no home parent is recorded.
    void Response() override;

    void SetNextPage(bool next) { m_bNextPage = next; }
    bool IsNextPage() const { return m_bNextPage; }

private:
    UTouchPadButtonEditInfo* m_pEditInfo;
    bool m_bNextPage = true;
};
