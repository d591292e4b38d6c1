#pragma once

// Makes a test's factory the dialog control factory for the scope and puts
// the former one back.

#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"

class ScopedDlgCtrlFactory
{
public:
    explicit ScopedDlgCtrlFactory(UCtrlAbstractFactory* factory) : m_pSaved(RudevUrudev::GetDlgCtrlFactory())
    {
        RudevUrudev::SetDlgCtrlFactory(factory);
    }
    ~ScopedDlgCtrlFactory() { RudevUrudev::SetDlgCtrlFactory(m_pSaved); }
    ScopedDlgCtrlFactory(const ScopedDlgCtrlFactory&) = delete;
    ScopedDlgCtrlFactory& operator=(const ScopedDlgCtrlFactory&) = delete;

private:
    UCtrlAbstractFactory* m_pSaved;
};
