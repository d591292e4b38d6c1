#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UBaseMeasOpDef;
class UChannelMng;
class UMeasStudy;
class UStepController;

// The family of items a study is measuring (common measurements or one of
// the generic histogram, profile and colour-profile measurements). One state
// is in force for all studies at once; it decides which items it takes,
// which result window is shown and which channel manager of the measurement
// layer hands out the channels of new controllers. States hold no data: the
// managers belong to the layer and are asked for every time.
class GAUGEWORK_EXPORT UMeasStudyState
{
public:
    enum STATE_TYPE : int32_t
    {
        COMM = 0,
        HIST = 1,
        PROFILE = 2,
        COLOR_PROFILE = 3,
        UNDEF = 4,
    };

    static constexpr int32_t s_nMeasLayerId = 2469;
    static constexpr int32_t s_nResultViewId = 2476;
    static constexpr int32_t s_nMsgCommChannelMng = 26186;
    static constexpr int32_t s_nMsgHistProfChannelMng = 26187;
    static constexpr int32_t s_nMsgResultWindowVisible = 26323;
    static constexpr int32_t s_nMsgGraphWindowVisible = 26324;
    static constexpr int32_t s_nMsgDeleteGraphs = 26325;
    static constexpr int32_t s_nMsgClearAutoTrace = 5444;

    UMeasStudyState() = default;
    virtual ~UMeasStudyState();

    virtual bool CanHandleItem(UBaseMeasOpDef* p_op);
    virtual bool IsCommState();
    virtual void Init();
    virtual void Enter();
    virtual void Exit();
    virtual void SetResultWindowVisible(bool b_visible);
    virtual int32_t GetType();

    // The channel operations work on the manager of GetChannelMng; without
    // one they do nothing and RequestChannel gives 0.
    short RequestChannel();
    void UseChannel(const UStepController* p_controller, const UMeasStudy& study);
    void ReleaseChannel(short n_channel);
    void ResetChannel();
    void InitChannelMng();

protected:
    // Whether one of the op's displayed results has one of the meanings;
    // a pseudo op stands for its context op when b_follow_context is set.
    static bool HasDisplayedMeaning(UBaseMeasOpDef* p_op, const int32_t* p_meanings, int32_t n_count,
                                    bool b_follow_context);
    // The sender of the state's synchronous messages.
    static long long SendToObject(int32_t n_object, int32_t n_message, short w_param);
    // What the generic states share: the layer's histogram-profile manager;
    // a fresh start of the histogram and profile measurements (the automatic
    // trace cleared, every histogram-profile channel freed); the graph result
    // window shown or hidden, and its graphs deleted.
    static UChannelMng* HistProfChannelMng();
    void StartGraphMeasurement();
    static void SetGraphWindowVisible(bool b_visible);
    static void DeleteGraphs();

private:
    friend class UStudyStateSet;

    virtual void InitMeasChannel();
    virtual UChannelMng* GetChannelMng();
};
