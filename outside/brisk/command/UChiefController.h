#pragma once

#include <vector>

#include "BriskExport.h"
#include "UObject.h"

class UChangeObserver;
class UCommandHandler;

// The framework object in front of the back end's command handler. A
// synchronous message sent to its id carries a command or parameter id as
// the message id; its 16-bit parameter picks the handler's entry: action
// codes 2, 3 and 4 go to OnParameterAdjusting (answer 1 when handled),
// query codes 9 and 39 to OnParameterAsking, everything else to OnCommand
// (the handler's result). Each message is one change bracket: the changes
// recorded during it reach both observer lists once it returns. Brackets
// nest; only the outermost delivers.
class BRISK_EXPORT UChiefController : public UObject {
public:
    static constexpr short kActionIncrease = 2;
    static constexpr short kActionDecrease = 3;
    static constexpr short kActionSet = 4;
    static constexpr short kQueryValue = 9;
    static constexpr short kQueryRange = 39;

    // The lists are not owned; they are the graph observers and the
    // application observers, told in that order.
    UChiefController(UObject* parent, int id, UCommandHandler* handler,
                     std::vector<UChangeObserver*> graphObservers = {},
                     std::vector<UChangeObserver*> appObservers = {});
    ~UChiefController() override;

    // The controller made last and not yet destroyed; null when none.
    static UChiefController* Instance();

    void SetCommandHandler(UCommandHandler* handler) { m_pHandler = handler; }
    void AddGraphObserver(UChangeObserver* observer);
    void AddAppObserver(UChangeObserver* observer);
    void RemoveObserver(UChangeObserver* observer);

    void OnChangeBegin();
    // Closes a bracket; the outermost one delivers what was recorded.
    void OnChangeEnd();
    // Closes a bracket; the outermost one drops what was recorded.
    void OnChangeEndAndClearOnly();

    void HandleSyncMessage(UMessage* msg) override;

private:
    void Deliver();

    UCommandHandler* m_pHandler;
    std::vector<UChangeObserver*> m_vGraphObservers;
    std::vector<UChangeObserver*> m_vAppObservers;
    int m_nDepth = 0;
    bool m_bDelivering = false;
    UChiefController* m_pPrevious = nullptr;
};
