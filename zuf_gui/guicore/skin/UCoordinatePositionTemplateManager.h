#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class UCoordinatePositionTemplate;

// The registered position templates by name. A template registered again
// under a name replaces the earlier one for lookups; the earlier one stays
// alive (pointers handed out before stay valid) until the manager goes.
// GUI thread only; only the creation of the single instance is guarded.
class ZUF_GUI_EXPORT UCoordinatePositionTemplateManager
{
public:
    static UCoordinatePositionTemplateManager* Instance();

    virtual ~UCoordinatePositionTemplateManager();
    // Reads the file into a new template kept under its own name; a file
    // that does not read leaves the manager as it was.
    virtual void RegisterTemplate(const char* fileName);
    // The template of the name, or null.
    virtual UCoordinatePositionTemplate* GetTemplate(UString& name);

    // For test programs: forgets every template, as at process start.
    // Pointers handed out before are gone.
    void ResetForTesting();

    UCoordinatePositionTemplateManager(const UCoordinatePositionTemplateManager&) = delete;
    UCoordinatePositionTemplateManager& operator=(const UCoordinatePositionTemplateManager&) = delete;

private:
    UCoordinatePositionTemplateManager() = default;

    std::map<UString, UCoordinatePositionTemplate*> mTemplates;
    // Templates replaced under their name, still owned.
    std::vector<std::unique_ptr<UCoordinatePositionTemplate>> mReplaced;
};
