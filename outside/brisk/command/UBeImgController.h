#pragma once

#include "BriskExport.h"

class UCommandHandler;
struct UChildMessage;

// A controller of the back end's images, owned by a command handler, which
// offers it the commands and child requests it does not answer itself.
class BRISK_EXPORT UBeImgController {
public:
    explicit UBeImgController(UCommandHandler* handler);
    virtual ~UBeImgController();

    UBeImgController(const UBeImgController&) = delete;
    UBeImgController& operator=(const UBeImgController&) = delete;

    UCommandHandler* GetCommandHandler() const { return m_pHandler; }

    // Not handled (false) unless a controller answers it.
    virtual bool OnCommand(int id, short wParam, long long lParam, long long& result);
    virtual bool HandleSiblingChildRequest(UChildMessage* request);

private:
    UCommandHandler* m_pHandler;
};
