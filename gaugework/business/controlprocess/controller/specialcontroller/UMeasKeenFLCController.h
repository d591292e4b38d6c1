#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>
#include <string>

// The controller of the automatic follicle count of one ovary. The tree
// finds it by its controller name to hand it the frame picture of the
// count.
class GAUGEWORK_EXPORT UMeasKeenFLCController : public UMeasStepController
{
public:
    UMeasKeenFLCController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                           int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                           CALCITEMMEASMETHOD e_method);
    ~UMeasKeenFLCController() override;

    const char* GetControllerName() const override;

    using UMeasStepController::SaveResult;
    // Keeps the picture path of the count and answers the one kept before
    // (empty the first time). Null keeps the empty path.
    std::string SaveResult(const char* sz_picture_path);

private:
    std::string m_strPicturePath;
};
