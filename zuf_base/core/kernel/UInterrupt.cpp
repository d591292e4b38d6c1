#include "UInterrupt.h"

#include "UException.h"
#include "UIntChecker.h"

UInterrupt::UInterrupt(const char* name) : m_bRegistered(false), m_bDue(false), m_Name(name ? name : "") {}

// Copying the flags would let a copy claim a registration that the checker
// does not hold (it would never be called, and BeRegistered would lie), and
// an assignment could hide the target's own record from its destructor,
// leaving the checker a dangling pointer. So the flags stay the object's own.
UInterrupt::UInterrupt(const UInterrupt& other) : m_bRegistered(false), m_bDue(false), m_Name(other.m_Name) {}

UInterrupt& UInterrupt::operator=(const UInterrupt& other)
{
    if (this != &other)
        m_Name = other.m_Name;
    return *this;
}

UInterrupt::~UInterrupt()
{
    Unregister();
}

void UInterrupt::Register(unsigned int intervalMicroseconds, bool oneShot)
{
    UIntChecker::Register(this, intervalMicroseconds, oneShot);
}

void UInterrupt::Unregister()
{
    UIntChecker::Unregister(this);
}

void UInterrupt::SetName(const std::string& name)
{
    ZUF_ASSERT(!name.empty());
    m_Name = name;
}

void UInterrupt::SetName(const char* name)
{
    ZUF_ASSERT(NULL != name && 0 != *name);
    if (name != nullptr)
        m_Name = name;
}
