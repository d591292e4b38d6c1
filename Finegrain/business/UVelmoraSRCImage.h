#pragma once

#include "UBaseZuvavirImage.h"

class UBackEndGraphLayer;
class UBackEndSystem;
class UChangeObserver;
class UChiefController;

// The program's image layer (framework object 4193): it owns the image back
// end, i.e. the chief controller in front of the back-end system (4194),
// the back-end system and the graph layer that draws it on the framework's
// application layer.
class UVelmoraSRCImage : public UBaseZuvavirImage {
public:
    static constexpr int kObjectId = 4193;
    static constexpr int kChiefControllerId = 4194;

    // Empty: BuildBackEnd makes the members.
    UVelmoraSRCImage(UObject* parent, int id);
    // Removes the back end inside one change bracket whose changes are
    // dropped, then the chief controller.
    ~UVelmoraSRCImage() override;

    void BuildBackEnd();

    UChiefController* GetChiefController() const { return m_pChiefController; }
    UBackEndSystem* GetBackEndSystem() const { return m_pBackEndSystem; }
    UBackEndGraphLayer* GetGraphLayer() const { return m_pGraphLayer; }
    // The application change observer, told after the graph layer: it hands
    // the back end's changes on to the application's image-change handlers.
    UChangeObserver* GetAppChangeObserver() const { return m_pAppChangeObserver; }

private:
    UChiefController* m_pChiefController = nullptr;
    UBackEndSystem* m_pBackEndSystem = nullptr;
    UBackEndGraphLayer* m_pGraphLayer = nullptr;
    UChangeObserver* m_pAppChangeObserver = nullptr;
};
