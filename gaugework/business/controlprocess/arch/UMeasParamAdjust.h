#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UCurProgressParam;
struct UMessage;

// One measurement parameter served through the parameter protocol: the
// message's wParam says what to do (2 step up, 3 step down, 4 set, 9 ask the
// value, 18 ask the value list, 34 ask the display, 35 ask the percentage)
// and the answer goes into the message's result or the record lParam
// points to. The base serves nothing: a derived adjuster overrides what its
// parameter supports.
class GAUGEWORK_EXPORT UMeasParamAdjust
{
public:
    UMeasParamAdjust() = default;
    virtual ~UMeasParamAdjust();
    UMeasParamAdjust(const UMeasParamAdjust&) = delete;
    UMeasParamAdjust& operator=(const UMeasParamAdjust&) = delete;

    virtual void OnMessage(UMessage* p_msg);
    virtual void OnSetParam(int n_value);
    virtual void OnAddParam();
    virtual void OnSubParam();
    virtual int OnAskParam();
    virtual int OnAskPercent();
    virtual void OnAskProgress(UCurProgressParam* p_progress);
    virtual int* OnAskParamSet();

    // The operation codes of the protocol.
    static constexpr int s_nOpAdd = 2;
    static constexpr int s_nOpSub = 3;
    static constexpr int s_nOpSet = 4;
    static constexpr int s_nOpAsk = 9;
    static constexpr int s_nOpAskSet = 18;
    static constexpr int s_nOpAskProgress = 34;
    static constexpr int s_nOpAskPercent = 35;
    // wParam of the notifications that announce a new value.
    static constexpr short s_nNotifyValue = 25;
    static constexpr int s_nMeasManagerId = 2471;

    // Messages sent from a temporary object, as the protocol's senders are
    // no framework objects themselves.
    static long long SendTo(int n_dest, int n_message, short n_wparam, long long n_lparam);
    static void PostTo(int n_dest, int n_message, short n_wparam, long long n_lparam);
    static void Publish(int n_message, short n_wparam, long long n_lparam);
    static std::string Translate(const char* sz_text);

protected:
    // Frees the previous list and keeps a new one: {count, values...}.
    int* NewValueList(std::initializer_list<int> values);
    void FreeValueList();

    int* m_pValueList = nullptr;
};
