#pragma once

#include "HaldenExport.h"

#include <map>
#include <string>

class UAbstractTouchPadPageCreator;

// The process-wide registry of page creators by name; it owns them.
class HALDEN_EXPORT UTouchPadPageCreatorFactory
{
public:
    // Made on first use; destroyed at process exit.
    static UTouchPadPageCreatorFactory* Instance();

    ~UTouchPadPageCreatorFactory();
    UTouchPadPageCreatorFactory(const UTouchPadPageCreatorFactory&) = delete;
    UTouchPadPageCreatorFactory& operator=(const UTouchPadPageCreatorFactory&) = delete;

    // Under the creator's own name; one registered there before is deleted.
    void RegisterTouchPadPageCreator(UAbstractTouchPadPageCreator* creator);
    // Null for a name nobody registered.
    UAbstractTouchPadPageCreator* GetTouchPadPageCreator(const std::string& name) const;

    // For test programs: deletes every creator.
    void ResetForTesting();

private:
    UTouchPadPageCreatorFactory() = default;

    std::map<std::string, UAbstractTouchPadPageCreator*> m_Creators;
};
