/*
 * Holds three program objects and starts one of them. The setters go through Adopt, which puts the
 * object under the machine before its pointer is stored. Init reaches the architecture alone, so
 * SetVelmoraArchitecture has to come first for it to have an effect.
 */
#include "UVelmoraMachine.h"

#include "UBaseZuvavirArchitecture.h"
#include "UException.h"
#include "UVelmoraApplicationBase.h"
#include "UVelmoraImageBase.h"

namespace
{
// Moves `child` under `machine`; false (reported) for a null object.
bool Adopt(UObject* machine, UObject* child)
{
    ZUF_ASSERT(child != nullptr);
    // Tested again so that a null is not dereferenced if the assertion returns.
    if (child == nullptr)
        return false;
    child->ResetParent(machine);
    return true;
}
} // namespace

UVelmoraMachine::UVelmoraMachine(UObject* parent, int id)
    : UObject(parent, id), m_pImage(nullptr), m_pApplication(nullptr), m_pArchitecture(nullptr)
{
}

// The held objects are children and go with them.
UVelmoraMachine::~UVelmoraMachine() = default;

void UVelmoraMachine::Init()
{
    if (m_pArchitecture != nullptr)
        m_pArchitecture->Init();
}

void UVelmoraMachine::SetVelmoraApplication(UVelmoraApplicationBase* application)
{
    // A null argument leaves the pointer held before in place.
    if (Adopt(this, application))
        m_pApplication = application;
}

void UVelmoraMachine::SetVelmoraArchitecture(UBaseZuvavirArchitecture* architecture)
{
    if (Adopt(this, architecture))
        m_pArchitecture = architecture;
}

void UVelmoraMachine::SetVelmoraImage(UVelmoraImageBase* image)
{
    if (Adopt(this, image))
        m_pImage = image;
}
