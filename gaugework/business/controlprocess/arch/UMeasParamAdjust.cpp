/*
 * Decodes the parameter protocol and hands each operation to a virtual method, so a derived
 * adjuster supplies behaviour without repeating the decoding. Step, set and plain ask raise an
 * assert when they are not overridden, while the list, display and percentage requests fall back
 * to quiet empty answers. The value lists given out stay owned by the adjuster, which holds one at
 * a time.
 */
#include "UMeasParamAdjust.h"

#include "NLSTranslate.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <initializer_list>

UMeasParamAdjust::~UMeasParamAdjust() { FreeValueList(); }

void UMeasParamAdjust::OnMessage(UMessage* p_msg)
{
    // A null message is ignored, and an operation code without a case leaves the message
    // untouched.
    if (p_msg == nullptr)
        return;
    switch (p_msg->WParam)
    {
    case s_nOpAdd:
        OnAddParam();
        break;
    case s_nOpSub:
        OnSubParam();
        break;
    case s_nOpSet:
        OnSetParam(static_cast<int32_t>(p_msg->LParam));
        break;
    case s_nOpAsk:
        p_msg->Result = OnAskParam();
        break;
    case s_nOpAskSet:
    {
        const int n_value = OnAskParam();
        // One request gives two answers: the current value goes through the lParam pointer, if
        // there is one, and the list pointer goes into the result as an integer. A result of 0
        // means no list.
        if (auto* p_value = reinterpret_cast<int*>(static_cast<intptr_t>(p_msg->LParam)))
            *p_value = n_value;
        p_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(OnAskParamSet()));
        break;
    }
    case s_nOpAskProgress:
        OnAskProgress(reinterpret_cast<UCurProgressParam*>(static_cast<intptr_t>(p_msg->LParam)));
        break;
    case s_nOpAskPercent:
        p_msg->Result = OnAskPercent();
        break;
    default:
        break;
    }
}

void UMeasParamAdjust::OnSetParam(int) { UException::Assert("false", "", __FILE__, __LINE__); }

void UMeasParamAdjust::OnAddParam() { UException::Assert("false", "", __FILE__, __LINE__); }

void UMeasParamAdjust::OnSubParam() { UException::Assert("false", "", __FILE__, __LINE__); }

int UMeasParamAdjust::OnAskParam()
{
    UException::Assert("false", "", __FILE__, __LINE__);
    return 0;
}

int UMeasParamAdjust::OnAskPercent() { return 0; }

void UMeasParamAdjust::OnAskProgress(UCurProgressParam*) {}

int* UMeasParamAdjust::OnAskParamSet() { return nullptr; }

long long UMeasParamAdjust::SendTo(int n_dest, int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_dest, n_message, n_wparam, n_lparam);
}

void UMeasParamAdjust::PostTo(int n_dest, int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PostMessage(n_dest, n_message, n_wparam, n_lparam);
}

void UMeasParamAdjust::Publish(int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(n_message, n_wparam, n_lparam);
}

std::string UMeasParamAdjust::Translate(const char* sz_text)
{
    // A null text is treated as empty, and the untranslated text is returned when the lookup gives
    // nothing.
    std::string str_buffer = sz_text != nullptr ? sz_text : "";
    const char* sz_translated = NLSTranslate(str_buffer.data());
    return sz_translated != nullptr ? std::string(sz_translated) : str_buffer;
}

int* UMeasParamAdjust::NewValueList(std::initializer_list<int> values)
{
    // The old list goes first, so a pointer from an earlier call is no longer valid after this
    // one.
    FreeValueList();
    // One extra slot holds the count: the values 5, 10, 20 become {3, 5, 10, 20}.
    m_pValueList = new int[values.size() + 1];
    m_pValueList[0] = static_cast<int>(values.size());
    int n_index = 1;
    for (int n_value : values)
        m_pValueList[n_index++] = n_value;
    return m_pValueList;
}

void UMeasParamAdjust::FreeValueList()
{
    delete[] m_pValueList;
    // Clearing the pointer lets the destructor run this again without a second delete.
    m_pValueList = nullptr;
}
