#pragma once

#include "GaugeworkExport.h"
#include "UMeasResultItem.h"
#include "UStepController.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <memory>
#include <vector>

class UBaseMeasController;
class UBaseMeasOpDef;
class UDataStrategyBase;
class UMeasCompositeOpDef;
class UObject;

// Finds the controller that holds the results of a result group among the
// live controllers of the measurement manager, or, when none lives any
// more, builds a detached one for the op and fills it from the result
// items shown in the result window.
//
// A detached controller is owned by the finder alone until a caller takes
// it (TakeCreatedController) to attach it to the control tree; whatever is
// still owned when the finder dies is deleted with its sub controllers.
class GAUGEWORK_EXPORT UMeasControllerFinder
{
public:
    UMeasControllerFinder(int32_t n_group_id, int32_t n_channel, const std::vector<UMeasResultItem>& results);
    ~UMeasControllerFinder();

    UMeasControllerFinder(const UMeasControllerFinder&) = delete;
    UMeasControllerFinder& operator=(const UMeasControllerFinder&) = delete;

    // The live controller of the group, or null.
    static UBaseMeasController* GetControllerByGroupId(int32_t n_group_id);
    // The live controller of the op id, or null.
    UBaseMeasController* GetControllerById(int32_t n_op_id);
    // True without a live controller and for the automatic calculation,
    // which never waits for the user.
    static bool IsMeasCompleted(int32_t n_group_id);

    // The group's live controller (left as it is), else a detached one for
    // the op filled with the given results; null when none can be built.
    UBaseMeasController* GetMeasController(UBaseMeasOpDef* p_op);

    // Hands the detached controller over (null when there is none, or the
    // controller is a live one of the tree); the finder no longer deletes it.
    std::unique_ptr<UStepController> TakeCreatedController();

private:
    void CreateMeasController(UBaseMeasOpDef* p_op);
    UStepController* CreateMeasController(UBaseMeasOpDef* p_op, UObject* p_parent, UDataStrategyBase* p_strategy,
                                          bool b_from_menu, CALCITEMMEASMETHOD e_method);
    void CreateSubMeasController(UMeasCompositeOpDef* p_op, UDataStrategyBase* p_strategy,
                                 CALCITEMMEASMETHOD e_method);
    void SetMeasResult(UBaseMeasOpDef* p_op);
    void SetSimpleItemMeasResult(UBaseMeasOpDef* p_op);
    void SetCompositeItemMeasResult(UMeasCompositeOpDef* p_op);
    void ExtractMeasResult(UBaseMeasOpDef* p_op, UUnivMeasData& data, const UMeasResultItem& result);
    void ExtractMeasResultImp(UBaseMeasOpDef* p_op, UUnivMeasData& data, const UMeasResultItem& result);
    static void SetMeasResultToController(UBaseMeasController* p_controller, const std::vector<UUnivMeasData>& data);
    static UBaseMeasOpDef* GetMatchedMeasItem(UMeasCompositeOpDef* p_op, int32_t n_op_id);
    UBaseMeasController* GetMatchedController(int32_t n_op_id);

    UBaseMeasController* m_pController = nullptr;
    // Set only for a controller this finder built; m_pController then
    // points at it.
    std::unique_ptr<UStepController> m_pCreated;
    std::vector<UMeasResultItem> m_vecResults;
    int32_t m_nGroupId;
    int32_t m_nChannel;
};
