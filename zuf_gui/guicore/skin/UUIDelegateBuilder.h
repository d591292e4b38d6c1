#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <map>

class UAbstractUIDelegate;

// Delegate prototypes by name: a widget that needs a delegate of its own
// gets a clone of a registered prototype. The builder owns the prototypes.
// GUI thread only; only the making of the instance is guarded.
class ZUF_GUI_EXPORT UUIDelegateBuilder
{
public:
    // Made on first use; destroyed at process exit.
    static UUIDelegateBuilder* Instance();

    // Deletes every prototype.
    virtual ~UUIDelegateBuilder();

    // Takes the prototype and deletes the one it replaces; nothing for a
    // null prototype. Registering the prototype the name already has
    // keeps it.
    void RegisterUIDelegate(UString name, UAbstractUIDelegate* prototype);
    // A new clone of the name's prototype, owned by the caller; null,
    // reported, for an unregistered name or a prototype that cannot clone.
    UAbstractUIDelegate* CreateUIDelegate(UString& name);

    // For test programs: deletes every prototype, as at process start.
    void ResetForTesting();

    UUIDelegateBuilder(const UUIDelegateBuilder&) = delete;
    UUIDelegateBuilder& operator=(const UUIDelegateBuilder&) = delete;

private:
    UUIDelegateBuilder() = default;

    void DeleteAll();

    std::map<UString, UAbstractUIDelegate*> m_Prototypes; // owned
};
