/*
 * Routes synchronous messages to the command handler and turns the changes recorded meanwhile into
 * one delivery. Each message opens a bracket, calls one handler entry, stores the answer and
 * closes the bracket; the close that brings the depth to zero empties the shared collector and
 * tells the graph observers, then the application observers. Code outside a message can group
 * changes the same way with its own balanced begin and end calls.
 */
#include "UChiefController.h"

#include "UChangeCollector.h"
#include "UChangeObserver.h"
#include "UCommandHandler.h"
#include "UException.h"
#include "UMessage.h"

#include <algorithm>

namespace {
UChiefController* g_pInstance = nullptr;
}

UChiefController::UChiefController(UObject* parent, int id, UCommandHandler* handler,
                                   std::vector<UChangeObserver*> graphObservers,
                                   std::vector<UChangeObserver*> appObservers)
    : UObject(parent, id), m_pHandler(handler), m_vGraphObservers(std::move(graphObservers)),
      m_vAppObservers(std::move(appObservers)), m_pPrevious(g_pInstance)
{
    // The initializer list has already saved the former instance in m_pPrevious, so it must run
    // before this overwrite.
    g_pInstance = this;
}

UChiefController::~UChiefController()
{
    if (g_pInstance == this)
        g_pInstance = m_pPrevious;
}

UChiefController* UChiefController::Instance()
{
    return g_pInstance;
}

void UChiefController::AddGraphObserver(UChangeObserver* observer)
{
    if (observer != nullptr)
        m_vGraphObservers.push_back(observer);
}

void UChiefController::AddAppObserver(UChangeObserver* observer)
{
    if (observer != nullptr)
        m_vAppObservers.push_back(observer);
}

void UChiefController::RemoveObserver(UChangeObserver* observer)
{
    // An observer registered in both lists, or several times in one, loses all its entries here.
    for (auto* list : {&m_vGraphObservers, &m_vAppObservers})
        list->erase(std::remove(list->begin(), list->end(), observer), list->end());
}

void UChiefController::OnChangeBegin()
{
    // Example: a bracket opened inside a message takes the depth from 1 to 2 and back to 1;
    // delivery waits until the message's own close reaches 0.
    ++m_nDepth;
}

void UChiefController::OnChangeEnd()
{
    if (m_nDepth <= 0) {
        UException::Assert("m_nDepth > 0", "a change bracket closed that was never opened", __FILE__, __LINE__);
        return;
    }
    if (--m_nDepth == 0)
        Deliver();
}

void UChiefController::OnChangeEndAndClearOnly()
{
    if (m_nDepth <= 0) {
        UException::Assert("m_nDepth > 0", "a change bracket closed that was never opened", __FILE__, __LINE__);
        return;
    }
    // An observer's own bracket can also reach depth 0 during a delivery. Clearing is skipped
    // then, so changes recorded by other observers in that time stay pending.
    if (--m_nDepth == 0 && !m_bDelivering)
        UChangeCollector::Instance().Clear();
}

void UChiefController::Deliver()
{
    // An observer that sends a message meanwhile opens and closes a bracket
    // of its own: what it records waits for the next delivery.
    if (m_bDelivering)
        return;
    // Taking the set before the observers run leaves the collector empty for whatever they record
    // themselves.
    const UChangeSet changes = UChangeCollector::Instance().Take();
    if (changes.empty())
        return;
    m_bDelivering = true;
    // Copies: an observer may leave the lists while it is told.
    const std::vector<UChangeObserver*> graph = m_vGraphObservers;
    const std::vector<UChangeObserver*> app = m_vAppObservers;
    for (UChangeObserver* observer : graph)
        observer->OnChange(changes);
    for (UChangeObserver* observer : app)
        observer->OnChange(changes);
    m_bDelivering = false;
}

void UChiefController::HandleSyncMessage(UMessage* msg)
{
    // Without a handler the message's Result keeps the value it came with, and no bracket is
    // opened.
    if (m_pHandler == nullptr)
        return;
    OnChangeBegin();
    long long result = 0;
    switch (msg->WParam) {
    case kActionIncrease:
    case kActionDecrease:
    case kActionSet:
        result = m_pHandler->OnParameterAdjusting(msg->Message, msg->WParam, msg->LParam) ? 1 : 0;
        break;
    case kQueryValue:
    case kQueryRange:
        // The handler may have written to result before refusing, so a refusal resets it to 0.
        if (!m_pHandler->OnParameterAsking(msg->Message, msg->WParam, msg->LParam, result))
            result = 0;
        break;
    default:
        if (!m_pHandler->OnCommand(msg->Message, msg->WParam, msg->LParam, result))
            result = 0;
        break;
    }
    // The answer is stored before the bracket closes, so it is already in place when the observers
    // run.
    msg->Result = result;
    OnChangeEnd();
}
