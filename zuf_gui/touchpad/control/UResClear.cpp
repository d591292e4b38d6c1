#include "UResClear.h"

#include "UTouchPadResManager.h"

UResClear::UResClear(UTouchPadResManager* manager) : UInterrupt("UResClear"), m_pManager(manager) {}

UResClear::~UResClear() = default;

void UResClear::Response()
{
    if (m_pManager != nullptr)
        m_pManager->ReleaseObjLater();
}
