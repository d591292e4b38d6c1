#include "UProgressBarResApp.h"

UProgressBarResApp::UProgressBarResApp(UObject* context) : UResourceApplicant(context, "PROGRESSBAR")
{
    m_nResManagerId = ID_PROGRESSBAR_RES_MANAGER;
}

UProgressBarResApp::~UProgressBarResApp() = default;
