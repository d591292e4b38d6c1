#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

#include <vector>

class UInquireToolForVistelle;

// Holds the inquire tool the host installed (none at first). Main task
// only; nothing here is locked.
class ZUF_GUI_EXPORT UInquireToolForVistelleManager
{
public:
    // Made on first use; lives until the process ends.
    static UInquireToolForVistelleManager* Instance();

    virtual ~UInquireToolForVistelleManager();

    UInquireToolForVistelleManager(const UInquireToolForVistelleManager&) = delete;
    UInquireToolForVistelleManager& operator=(const UInquireToolForVistelleManager&) = delete;

    // Takes the tool and deletes the previous one; null removes it.
    void SetInquireTool(UInquireToolForVistelle* tool);
    // Lets the installed tool add its rectangles; without a tool the list
    // stays as it is.
    void InquireFillRect(std::vector<URect>& rects, short width, short height);

private:
    UInquireToolForVistelleManager() = default;

    static UInquireToolForVistelleManager* mInstance;

    UInquireToolForVistelle* m_pInquireTool = nullptr; // owned
};
