#pragma once

#include "UMeasPresetPanelCotrollerBase.h"

class UGUID;
class UMeasPackDefEx;

// The panel of the general preset page: the study of the exam mode's
// general package, the operations not chosen yet, and removing operations.
class GAUGEWORK_EXPORT UMeasPresetGenPanelController : public UMeasPresetPanelCotrollerBase
{
public:
    // The top study becomes the package's study of the panel's view (none
    // when the package has none).
    void InitialStudy(int32_t n_pack_id) override;
    // Appends the top study's operations that no chosen id stands for.
    void GetUnSelectedList(std::vector<int32_t>& vec_out, const std::vector<int32_t>& vec_chosen);
    // The study of the panel's view of the exam mode's general package; -1
    // (reported) when it has none.
    int32_t GetStudyDefId(const UGUID& exam_mode);
    // Removes an op from the general study (or a root op from the graph);
    // the id becomes what the op stood for.
    void RomoveOp(const UGUID& exam_mode, int32_t& n_op_id);
    bool HasSubOpItem(int32_t n_op_id);

private:
    UMeasPackDefEx* GeneralPack(const UGUID& exam_mode) const;
};
