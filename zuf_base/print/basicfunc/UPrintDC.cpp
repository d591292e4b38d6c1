/*
 * Manages the printer name as a heap copy that each device owns, so a device and its copy can be
 * destroyed in either order; opening, jobs and drawing are left to derived classes.
 */
#include "UPrintDC.h"

#include <cstring>

namespace
{
char* CopyName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}
} // namespace

UPrintDC::UPrintDC(const char* printerName) : m_pPrnName(CopyName(printerName))
{
}

UPrintDC::UPrintDC(const UPrintDC& other)
    : m_DCParams(other.m_DCParams), m_bParamsGiven(other.m_bParamsGiven), m_pPrnName(CopyName(other.m_pPrnName))
{
}

UPrintDC& UPrintDC::operator=(const UPrintDC& other)
{
    if (this != &other)
    {
        // Copied before the old name is freed: if the allocation throws, this device still has its
        // name and parameters unchanged.
        char* name = CopyName(other.m_pPrnName);
        delete[] m_pPrnName;
        m_pPrnName = name;
        m_DCParams = other.m_DCParams;
        m_bParamsGiven = other.m_bParamsGiven;
    }
    return *this;
}

UPrintDC::~UPrintDC()
{
    delete[] m_pPrnName;
    m_pPrnName = nullptr;
}

int UPrintDC::PrintFile(const char* /*path*/, bool /*flag*/)
{
    return 0;
}
