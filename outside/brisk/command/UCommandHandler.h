#pragma once

#include "BriskExport.h"
#include "IImgRespondChain.h"
#include "UGUID.h"
#include "UObject.h"

// A framework object that answers the back end's commands and parameter
// messages; the chief controller hands them over. Every answer defaults to
// "not handled" (false).
class BRISK_EXPORT UCommandHandler : public UObject, public IImgRespondChain {
public:
    UCommandHandler(UObject* parent, const UGUID& guid, int id = 0);
    ~UCommandHandler() override;

    const UGUID& GetGUID() const { return m_Guid; }

    // A command: `result` is the message's answer when true is returned.
    virtual bool OnCommand(int id, short wParam, long long lParam, long long& result);
    // A parameter change with action code 2 (increase), 3 (decrease) or 4 (set).
    virtual bool OnParameterAdjusting(int id, short action, long long value);
    // A parameter question with query code 9 (value) or 39 (range).
    virtual bool OnParameterAsking(int id, short query, long long arg, long long& result);

private:
    UGUID m_Guid;
};
