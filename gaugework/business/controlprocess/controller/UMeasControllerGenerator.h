#pragma once

#include "GaugeworkExport.h"
#include "UMeasResult.h"
#include "UStepController.h"
#include "UStepControllerCreateArgs.h"

#include <cstdint>
#include <set>

class UBaseMeasController;
class UBaseMeasOpDef;
class UDataStrategyBase;
class UFrmControllerData;
class UMeasCompositeOpDef;
class UMeasOpDef;
class UObject;

// Turns one operation of the definition graph into the tree of controllers
// that measures it: a step controller for the operation, a ruler controller
// under every measuring step and, for a composite operation, one sub
// controller for each sub operation it can measure on the current images.
// A value made for one request; it keeps only the image-type mask that the
// measurement layer answered when it was made. Main task only.
class GAUGEWORK_EXPORT UMeasControllerGenerator
{
public:
    // The measurement layer and its questions.
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nMsgViewMask = 26132;
    static constexpr int s_nMsgStartFlag = 26177;
    // Answers whether the 4-D automatic line items are measured
    // automatically; no object holds the id in this system.
    static constexpr int s_n4DAutoObjectId = 2485;
    static constexpr int s_nMsg4DAutoLine = 26123;
    // More operations than this in one request get no controller.
    static constexpr int32_t s_nMaxOps = 512;
    // The most result meanings one ruler is given.
    static constexpr int32_t s_nMaxOutputs = 255;

    // The classes of the step-controller table that other parts of the
    // package build: each is made by the creation function registered for
    // its test. While none is registered the test is passed over and the
    // item falls to the tests after it.
    enum CreatorKind : int32_t
    {
        CREATE_KEEN_FLC = 0,
        CREATE_NON_RT_CALC,
        CREATE_AUTO_TRACE,
        CREATE_CONTRAST_SHADOW,
        CREATE_ELAS_SHADOW,
        CREATE_FOLLICLE,
        CREATE_ICA_CCA,
        CREATE_HC,
        CREATE_AUTO_ELLIPSE,
        CREATE_AUTO_LINE,
        CREATE_LV,
        CREATE_AUTO_EF,
        CREATE_KEEN_PF,
        CREATE_AUTO_HIP,
        CREATE_HRI,
        CREATE_KEEN_HRI,
        CREATE_BRIGHTNESS_RATIO,
        CREATE_BRIGHTNESS_CALC,
        CREATE_CPP,
        CREATE_KEEN_FHR,
        CREATE_KEEN_BREAST,
        CREATE_KEEN_THYROID,
        CREATE_AUTO_XS_BLADDER,
        CREATE_AUTO_SAG_BLADDER,
        CREATE_AUREL_MSC_QA,
        CREATE_KIND_COUNT
    };

    // Builds the controller from the common argument list, or answers null.
    using CreateFunction = UStepController* (*)(const UStepControllerCreateArgs& args);
    // Whether an item is of the kind.
    using TestFunction = bool (*)(int32_t n_item_id);

    // Null takes the function away. A test given with it replaces the
    // kind's own test; the automatic PW trace kind has none of its own and
    // is passed over unless one is given. An out-of-range kind is reported.
    static void RegisterCreateFunction(CreatorKind e_kind, CreateFunction fn, TestFunction test = nullptr);
    static CreateFunction GetCreateFunction(CreatorKind e_kind);

    // Asks the measurement layer for the mask of the image types on screen.
    UMeasControllerGenerator();

    // The controller tree of an operation (101 is the automatic-calculation
    // op); null when the id names no operation or nothing can be built. The
    // strategy is cloned by every controller; the caller keeps it.
    UStepController* CreateMeasController(UObject* p_parent, int32_t n_item_id, int16_t n_ruler_type,
                                          int32_t n_channel, bool b_root, CALCITEMMEASMETHOD e_method,
                                          UDataStrategyBase* p_strategy);
    // A frame controller rebuilt from its saved state.
    UStepController* CreateFrmController(UObject* p_parent, UFrmControllerData* p_data);
    // The step controller class that fits the item, with its data handler;
    // null (reported) for an item no test recognises.
    UStepController* CreateStepController(UObject* p_parent, int32_t n_group_id, int32_t n_item_id,
                                          const char* sz_help, int16_t n_channel, UDataStrategyBase* p_candidate,
                                          UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method);
    // The menu-input controller of a ruler type; null for other types.
    UStepController* CreateMeasMenuInputController(UObject* p_parent, int32_t n_group_id, UMeasOpDef* p_op,
                                                   int32_t n_ruler_type, int16_t n_channel,
                                                   UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                   bool b_root, CALCITEMMEASMETHOD e_method);

private:
    using VisitedSet = std::set<int32_t>;
    using OutputList = UMeasResult::VALUE_MEANING[s_nMaxOutputs];

    UStepController* CreateControllerForRootOp(VisitedSet& visited, UObject* p_parent, int32_t n_pass_on,
                                               UBaseMeasOpDef* p_op, int32_t n_channel, bool b_root,
                                               int16_t n_ruler_type, CALCITEMMEASMETHOD e_method,
                                               UDataStrategyBase* p_strategy);
    UStepController* CreateControllerForMeas(VisitedSet& visited, UObject* p_parent, UBaseMeasOpDef* p_op,
                                             int32_t n_channel, bool b_root, int16_t n_ruler_type,
                                             CALCITEMMEASMETHOD e_method, int32_t n_group_id,
                                             UDataStrategyBase* p_strategy);
    UStepController* CreateControllerForCompOp(VisitedSet& visited, UObject* p_parent, int32_t n_pass_on,
                                               UMeasCompositeOpDef* p_op, int32_t n_channel, bool b_root,
                                               CALCITEMMEASMETHOD e_method, int32_t n_group_id,
                                               UDataStrategyBase* p_strategy);
    // The controller of a registered kind whose test holds (b_decided set),
    // else null.
    static UStepController* CreateRegisteredController(CreatorKind e_kind, const UStepControllerCreateArgs& args,
                                                       bool& b_decided);
    void SetDataHandler(UBaseMeasController* p_controller);
    static bool IsAutoStart(UStepController* p_controller);
    static bool ItemInMutex(UMeasResult::VALUE_MEANING e_meaning);
    const char* GetMeasOpHelpInfo(UBaseMeasOpDef* p_op);
    int32_t PrepareOutputItems(UBaseMeasOpDef* p_op, int16_t n_ruler_type, OutputList& outputs);
    int32_t PrepareOutputItemsByMenu(UObject* p_parent, UBaseMeasOpDef* p_op, int16_t n_ruler_type,
                                     OutputList& outputs);
    // Whether the visited set takes the op: false for an op met before or
    // beyond the limit.
    static bool Visit(VisitedSet& visited, int32_t n_op_id);

    static const UMeasResult::VALUE_MEANING mutex[4];

    int64_t m_nImgTypeMask = 0;
};
