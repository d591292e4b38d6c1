#pragma once

// A control element standing where the study (or a calculation step
// controller) would be above the controllers under test: it notes every
// child request and child mail that reaches it, with copies of what the
// pointers in them lead to (the pointers live only for the call), and
// answers the requests a test configured. Unconfigured requests answer 0
// and go no further.

#include "UChildMessage.h"
#include "UMeasControlBaseElement.h"
#include "UMessage.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace meas_test
{
struct RecordedRequest
{
    int32_t nMessage = 0;
    int16_t nWParam = 0;
    int64_t nLParam = 0;
    // Id of the child that sent it.
    int32_t nChildId = 0;
    // 26523: the finished op ids; 26561: the item ids of the records.
    std::vector<int32_t> vecIds;
    // 26561: the records, as they were during the request.
    std::vector<UUnivMeasData> vecResults;
    // 26526: the help text (empty for a null text).
    std::string strText;
};

class ControllerParentFake : public UMeasControlBaseElement
{
public:
    // The child requests that carry a list of finished op ids, a list of
    // result records and a help text.
    static constexpr int s_nReqFinished = 26523;
    static constexpr int s_nReqRegisterResults = 26561;
    static constexpr int s_nReqHelpText = 26526;

    explicit ControllerParentFake(int32_t n_meas_id = 2001, UObject* p_parent = nullptr)
        : UMeasControlBaseElement(p_parent, n_meas_id)
    {
        CreateChildMailQueue(8);
    }

    std::vector<RecordedRequest> vecRequests;
    std::vector<RecordedRequest> vecMails;

    // A fixed answer to a request.
    void Answer(int n_message, long long n_result) { m_mapAnswers[n_message] = n_result; }
    // An answer worked out during the request (it may look at lParam).
    void AnswerWith(int n_message, std::function<long long(const UChildMessage&)> fn)
    {
        m_mapHandlers[n_message] = std::move(fn);
    }
    void ClearAnswers()
    {
        m_mapAnswers.clear();
        m_mapHandlers.clear();
    }

    // The requests with the given id, in arrival order.
    std::vector<RecordedRequest> Of(int32_t n_message) const
    {
        std::vector<RecordedRequest> vec_of;
        for (const RecordedRequest& r : vecRequests)
        {
            if (r.nMessage == n_message)
                vec_of.push_back(r);
        }
        return vec_of;
    }
    size_t Count(int32_t n_message) const { return Of(n_message).size(); }
    // The ids of the requests, in arrival order.
    std::vector<int32_t> Sequence() const
    {
        std::vector<int32_t> vec_ids;
        for (const RecordedRequest& r : vecRequests)
            vec_ids.push_back(r.nMessage);
        return vec_ids;
    }
    void Forget()
    {
        vecRequests.clear();
        vecMails.clear();
    }

    // Runs one pass of the message loop over this subtree: queued child
    // mails of the controllers below, then of this object, are handled.
    void DeliverMails()
    {
        UMessage tick = MakeMessage(nullptr, 0, 0, 0, 0);
        HandleMessage(&tick);
    }

    void HandleChildRequest(UChildMessage* p_request) override
    {
        RecordedRequest r = Record(*p_request);
        vecRequests.push_back(r);
        if (auto it = m_mapHandlers.find(p_request->Message); it != m_mapHandlers.end())
            p_request->Result = it->second(*p_request);
        else if (auto jt = m_mapAnswers.find(p_request->Message); jt != m_mapAnswers.end())
            p_request->Result = jt->second;
    }

    void HandleChildMessage(UChildMessage* p_mail) override { vecMails.push_back(Record(*p_mail)); }

private:
    static RecordedRequest Record(const UChildMessage& m)
    {
        RecordedRequest r;
        r.nMessage = m.Message;
        r.nWParam = m.WParam;
        r.nLParam = m.LParam;
        r.nChildId = m.ChildId;
        const auto n_address = static_cast<intptr_t>(m.LParam);
        if (m.Message == s_nReqFinished && n_address != 0)
        {
            r.vecIds = *reinterpret_cast<const std::vector<int32_t>*>(n_address);
        }
        else if (m.Message == s_nReqRegisterResults && n_address != 0)
        {
            r.vecResults = *reinterpret_cast<const std::vector<UUnivMeasData>*>(n_address);
            for (const UUnivMeasData& d : r.vecResults)
                r.vecIds.push_back(d.m_nItemId);
        }
        else if (m.Message == s_nReqHelpText && n_address != 0)
        {
            r.strText = reinterpret_cast<const char*>(n_address);
        }
        return r;
    }

    std::map<int, long long> m_mapAnswers;
    std::map<int, std::function<long long(const UChildMessage&)>> m_mapHandlers;
};
} // namespace meas_test
