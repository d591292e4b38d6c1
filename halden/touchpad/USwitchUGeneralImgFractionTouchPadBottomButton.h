#pragma once

#include "HaldenExport.h"
#include "UGeneralImgFractionTouchPadBottomButton.h"

#include <cstdint>
#include <vector>

class UTouchPadPresetWidgetInfo;

// An image fraction bottom button with any number of functions that moves
// to the next on every click of its multi-function button.
class HALDEN_EXPORT USwitchUGeneralImgFractionTouchPadBottomButton : public UGeneralImgFractionTouchPadBottomButton
{
public:
    USwitchUGeneralImgFractionTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~USwitchUGeneralImgFractionTouchPadBottomButton() override;

    void HandleSyncMessage(UMessage* msg) override;

    // Nothing for an empty list or a negative index.
    void Init(const std::vector<UTouchPadPresetWidgetInfo*>& infos, int startIndex);
    // Reported outside the list; nothing when already shown.
    void SetCurIndex(int index);
    int GetCurIndex() const { return m_nCurIndex; }
    void Clear();

private:
    std::vector<UTouchPadPresetWidgetInfo*> m_Infos;
    int32_t m_nCurIndex = -1;
};
