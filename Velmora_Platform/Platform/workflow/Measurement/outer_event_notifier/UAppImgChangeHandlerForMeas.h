#pragma once

// The image-change handler of measurement: one batch of a program's image
// changes becomes, in fixed phases, the calls and messages that keep the
// measurement layer, the Zuvavir overlays, the manager and the store in
// step with the images. Images hidden in the batch take part only in the
// hiding; the layer hears of the batch as a whole at its end.

#include "UAppImgChangeHandler.h"
#include "VelmoraPlatformExport.h"

class UMeasImgParamChangeHandler;

class VELMORA_PLATFORM_EXPORT UAppImgChangeHandlerForMeas : public UAppImgChangeHandler
{
public:
    UAppImgChangeHandlerForMeas();
    ~UAppImgChangeHandlerForMeas() override;

    void OnChangeHappened(const AppImgChangeBatch& batch) override;

private:
    static bool IsNeedClearActiveRuler(const AppImgChangeBatch& batch);
    static bool IsNeedReleaseModeResource(const AppImgChangeBatch& batch);

    UMeasImgParamChangeHandler* m_pParamChangeHandler;
};
