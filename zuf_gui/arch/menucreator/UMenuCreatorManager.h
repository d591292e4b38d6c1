#pragma once

#include "UCreatorManager.h"
#include "ZufGuiExport.h"

class UAbstractDataAdapter;

// The process-wide registry of the menu element creators, filled by the GUI
// start-up, with a default data adapter (not owned).
class ZUF_GUI_EXPORT UMenuCreatorManager : public UCreatorManager
{
public:
    static UMenuCreatorManager* Instance();

    UMenuCreatorManager(const UMenuCreatorManager& other) = default;
    UMenuCreatorManager& operator=(const UMenuCreatorManager& other) = default;
    ~UMenuCreatorManager() override;

    UAbstractDataAdapter* GetDefaultAdapter() const { return m_pDefaultAdapter; }
    void SetDefaultAdapter(UAbstractDataAdapter* adapter) { m_pDefaultAdapter = adapter; }

private:
    UMenuCreatorManager() = default;

    UAbstractDataAdapter* m_pDefaultAdapter = nullptr;
};
