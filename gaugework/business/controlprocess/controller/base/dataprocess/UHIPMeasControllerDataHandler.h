#pragma once

#include "UMeasControllerDataHandler.h"

// Turns the type number of the paediatric hip item into its class name.
class GAUGEWORK_EXPORT UHIPMeasControllerDataHandler : public UMeasControllerDataHandler
{
public:
    UHIPMeasControllerDataHandler();
    UHIPMeasControllerDataHandler(const UHIPMeasControllerDataHandler& other) = default;
    UHIPMeasControllerDataHandler& operator=(const UHIPMeasControllerDataHandler& other) = default;
    ~UHIPMeasControllerDataHandler() override;

    void HandleMeasData(UUnivMeasData& data) override;
};
