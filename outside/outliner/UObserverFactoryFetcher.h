#pragma once

// Holds the observer factory of the process. The module start-up
// registers one; until then GetObserverFactory answers null. The factory
// stays its registrar's (a test registers its own and registers null when
// it ends).

#include "OutlinerExport.h"

class UObserverFactory;

class OUTLINER_EXPORT UObserverFactoryFetcher
{
public:
    static UObserverFactoryFetcher* GetInstance();

    void RegisterObserverFactory(UObserverFactory* p_factory) { m_pFactory = p_factory; }
    UObserverFactory* GetObserverFactory() const { return m_pFactory; }

    UObserverFactoryFetcher(const UObserverFactoryFetcher&) = delete;
    UObserverFactoryFetcher& operator=(const UObserverFactoryFetcher&) = delete;

private:
    UObserverFactoryFetcher() = default;

    UObserverFactory* m_pFactory = nullptr;
};
