#pragma once

#include "GaugeworkExport.h"

// The measurement package's hold on its dialog forms: at start-up it hands
// every form class its view creator, the function that builds the form's
// widgets through the form's builder. Process-wide and without state.
class GAUGEWORK_EXPORT UMeasApp
{
public:
    // Made on first use.
    static UMeasApp* GetInstance();

    // Sets the view creator of each form class whose builder exists, in the
    // order of the form list. Run once by module start-up, before any form
    // is made; the creators stay as set afterwards.
    void InitMeasDlgCreator();

    UMeasApp(const UMeasApp&) = delete;
    UMeasApp& operator=(const UMeasApp&) = delete;

private:
    UMeasApp() = default;
    ~UMeasApp() = default;
};
