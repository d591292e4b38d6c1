#pragma once

// The one way tests, benchmarks and fuzz programs reach the private level
// operations of the frame measurement visitor.

#include "UFrmMeasDataVisitor.h"
#include "UFrmNodeLookup.h"

class UFrmMeasDataVisitorTestAccess
{
public:
    static void SaveMeas(UFrmMeasData& data, int32_t n_file_type) { UFrmMeasDataVisitor::SaveMeas(data, n_file_type); }
    static void RecoverMeas(UFrmMeasData& data, int32_t n_file_type)
    {
        UFrmMeasDataVisitor::RecoverMeas(data, n_file_type);
    }
    static void SortControllers(std::vector<UStepController*>& controllers)
    {
        UFrmMeasDataVisitor::SortControllers(controllers);
    }
    static bool WriteMeasToFrm(UGroupParaNode* p_parent, UFrmMeasData& data)
    {
        return UFrmMeasDataVisitor::WriteMeasToFrm(p_parent, data);
    }
    static bool SaveFrmControllerData(UGroupParaNode& group, const std::vector<UFrmControllerData*>& controllers)
    {
        return UFrmMeasDataVisitor::SaveFrmControllerData(group, controllers);
    }
    static bool LoadFrmControllerData(UGroupParaNode& group, std::vector<UFrmControllerData*>& controllers,
                                      int32_t n_version)
    {
        return UFrmMeasDataVisitor::LoadFrmControllerData(group, controllers, "", n_version);
    }
    static bool SaveFrmRulerData(UGroupParaNode& group, const std::vector<UFrmRulerData*>& rulers)
    {
        return UFrmMeasDataVisitor::SaveFrmRulerData(group, rulers);
    }
    static bool LoadFrmRulerData(UGroupParaNode& group, std::vector<UFrmRulerData*>& rulers, int32_t n_version)
    {
        return UFrmMeasDataVisitor::LoadFrmRulerData(group, rulers, "", n_version);
    }
    static bool SaveResultGroup(UGroupParaNode& node, UMeasResultGroup& group)
    {
        return UFrmMeasDataVisitor::SaveResultGroup(node, group);
    }
    static bool LoadResultGroup(UGroupParaNode* p_node, UMeasResultGroup& group, int32_t n_version)
    {
        return UFrmMeasDataVisitor::LoadResultGroup(p_node, group, n_version);
    }
    static bool SaveResultItem(UMeasResultItem& item, UGroupParaNode& row)
    {
        return UFrmMeasDataVisitor::SaveResultItem(item, row);
    }
    static bool LoadResultItem(UMeasResultItem& item, UGroupParaNode* p_row)
    {
        return UFrmMeasDataVisitor::LoadResultItem(item, p_row);
    }
    static UShapePersistObject* LoadShape(UGroupParaNode& ruler_group, UShapePersistObject** pp_shapes, int n_slots,
                                          int32_t n_type, int32_t n_version)
    {
        return UFrmMeasDataVisitor::LoadShape(ruler_group, pp_shapes, n_slots, n_type, n_version);
    }
    static bool SaveShape(UGroupParaNode& ruler_group, UShapePersistObject* const* pp_shapes, int n_slots)
    {
        return UFrmMeasDataVisitor::SaveShape(ruler_group, pp_shapes, n_slots, 0);
    }
    static void UpdateResultItem(UMeasResultItem& item) { UFrmMeasDataVisitor::UpdateResultItem(item); }
    static void StorePercent(UOBPercentData& percent, bool b_computed, float f_percent, int32_t n_sd_type)
    {
        UFrmMeasDataVisitor::StorePercent(percent, b_computed, f_percent, n_sd_type);
    }
    static void AddSWEICsGMetricResult(const UMeasResultItem& item, UMeasResultGroup& group)
    {
        UFrmMeasDataVisitor::AddSWEICsGMetricResult(item, group);
    }
    static void ConvertSWEIHistResultGroup(UMeasResultGroup& group, int32_t n_kind)
    {
        UFrmMeasDataVisitor::ConvertSWEIHistResultGroup(group, n_kind);
    }
    static void CheckMeasIdForElasOp(UFrmControllerData& controller)
    {
        UFrmMeasDataVisitor::CheckMeasIdForElasOp(controller);
    }
};
