#pragma once

// Runs a test with menu element creators of its own: the program's
// creators (and the default adapter) are taken out of the registry for the
// scope and put back afterwards; the test's creators are deleted then.

#include "UAbstactItemCreator.h"
#include "UCtrlData.h"
#include "UMenuCreatorManager.h"
#include "UMenuElemCreator.h"

#include <functional>
#include <utility>

// A creator that builds its element with a function of the test.
class MenuTestCreator : public UMenuElemCreator
{
public:
    using Make = std::function<UMenuElement*(UObject* parent, UCtrlData* data)>;
    explicit MenuTestCreator(Make make) : m_Make(std::move(make)) {}

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override { return m_Make(parent, data); }

private:
    Make m_Make;
};

class ScopedMenuCreators
{
public:
    ScopedMenuCreators()
    {
        UMenuCreatorManager* registry = UMenuCreatorManager::Instance();
        registry->SwapForTesting(m_Saved);
        m_pSavedAdapter = registry->GetDefaultAdapter();
        registry->SetDefaultAdapter(nullptr);
    }
    ~ScopedMenuCreators()
    {
        UMenuCreatorManager* registry = UMenuCreatorManager::Instance();
        registry->SwapForTesting(m_Saved);
        registry->SetDefaultAdapter(m_pSavedAdapter);
        // m_Saved now holds the test's creators and deletes them.
    }
    ScopedMenuCreators(const ScopedMenuCreators&) = delete;
    ScopedMenuCreators& operator=(const ScopedMenuCreators&) = delete;

    // The creator of a record kind for the scope.
    void Register(int kind, MenuTestCreator::Make make)
    {
        UMenuCreatorManager::Instance()->RegisterCreator(kind, new MenuTestCreator(std::move(make)));
    }

private:
    UCreatorManager m_Saved;
    UAbstractDataAdapter* m_pSavedAdapter = nullptr;
};
