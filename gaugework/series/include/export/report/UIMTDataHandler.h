#pragma once

#include "UIMTDataHandlerBase.h"

// The report data handler of the IMT trend graphs (type 8): every IMT
// operation goes to its curve interface; without one it does nothing.
class GAUGEWORK_EXPORT UIMTDataHandler : public UIMTDataHandlerBase
{
public:
    using UIMTDataHandlerBase::UIMTDataHandlerBase;
    ~UIMTDataHandler() override;

    void GetIMTXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, std::tuple<int, int, int> slot_info,
                            std::tuple<int, int, int> qualifier, int n_layout_type, const std::string& str_caption0,
                            const std::string& str_caption1, const std::string& str_selected) override;
    void GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type) override;
    void GetIMTPrintCurveInfo(int n_slot, int n_op, int n_location, int n_wall, int n_angle,
                              std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type) override;
    void SetIMTLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    std::vector<int> GetIMTOpIdVector() override;
    void SetIMTDisOpID(int n_op) override;
    bool IsOpDataEmpty(int n_op) override;
    // The format is narrowed to 16 bits.
    void SetIMTTrendFormat(int n_format) override;
    void SetRealIMTDisOpID(int n_op) override;
};
