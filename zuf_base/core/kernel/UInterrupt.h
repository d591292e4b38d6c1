#pragma once

#include "ZufBaseExport.h"

#include <string>

// A timed callback run on the main task by the message loop: a derived class
// registers itself with an interval in microseconds and its Response is
// called once the interval has passed, every interval (periodic) or once
// (one-shot). The interrupt checker (UIntChecker) holds the registrations and
// runs at most one due interrupt per loop pass.
//
// Main task only; nothing here is locked.
class ZUF_BASE_EXPORT UInterrupt
{
public:
    virtual ~UInterrupt();

    // Replaces any registration of this interrupt. The first call comes one
    // full interval after this call, later ones every interval measured from
    // the check in which it fell due. A one-shot interrupt is unregistered
    // when it falls due, before its Response runs. Registering before the
    // checker was reset is reported and done all the same.
    void Register(unsigned int intervalMicroseconds, bool oneShot);
    // Removes the registration and a pending (due) call; harmless when there
    // is none.
    void Unregister();

    bool BeRegistered() const { return m_bRegistered; }
    std::string GetName() const { return m_Name; }
    // An empty name is reported and stored all the same.
    void SetName(const std::string& name);
    // A null or empty name is reported; a null name changes nothing.
    void SetName(const char* name);

    // The work of the interrupt; called on the main task. It may unregister,
    // re-register or delete the interrupt.
    virtual void Response() = 0;

protected:
    // A null name gives an empty name.
    explicit UInterrupt(const char* name);
    // A copy takes the name. The flags say whether the object itself is
    // entered in the checker, so a copy starts unregistered and an assigned
    // interrupt keeps its own registration.
    UInterrupt(const UInterrupt& other);
    UInterrupt& operator=(const UInterrupt& other);

private:
    friend class UIntChecker;

    bool m_bRegistered; // a record in the checker's registration list
    bool m_bDue;        // waits in the checker's due list
    std::string m_Name; // names the interrupt in the timing log
};
