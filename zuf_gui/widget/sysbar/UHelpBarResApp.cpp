#include "UHelpBarResApp.h"

UHelpBarResApp::UHelpBarResApp(UObject* context) : UResourceApplicant(context, "HELPBAR")
{
    m_nResManagerId = ID_HELPBAR_RES_MANAGER;
}

UHelpBarResApp::~UHelpBarResApp() = default;
