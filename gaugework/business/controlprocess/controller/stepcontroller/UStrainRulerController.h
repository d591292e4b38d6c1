#pragma once

#include "URulerController.h"

enum SpecialPath : int32_t;

// The ruler controller of strain operations: it keeps the strain shell and
// shadow of its ruler in frame records and switches them on the layer.
class GAUGEWORK_EXPORT UStrainRulerController : public URulerController
{
public:
    UStrainRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel, RULER_TYPE e_ruler_type,
                           int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs, bool b_strain,
                           int32_t n_result_group_id);
    ~UStrainRulerController() override;

    void Save(UFrmControllerData& frame) override;
    void Load(UFrmControllerData& frame) override;
    void GetValue(int32_t* p_value) override;

    void Shell(bool b_show, float f_thickness, SpecialPath e_path);
    void Shadow(bool b_show);
    void SetShellDataWindowVisible(bool b_visible, int32_t n_value);
    // The operation is a strain histogram operation.
    bool IsStrainHist();
    int32_t GetResultGroupId() const { return m_nResultGroupId; }

protected:
    void LoadStrain(const UFrmControllerData& frame);
    void DoShadow(bool b_show, bool b_shell, float f_thickness);

private:
    bool m_bStrain;
    int32_t m_nResultGroupId;
};
