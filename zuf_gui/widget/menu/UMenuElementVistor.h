#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

class UMessage;

// Walks menu elements carrying one message (not owned).
class ZUF_GUI_EXPORT UMenuElementVistor : public UObjectVisitor
{
public:
    explicit UMenuElementVistor(UMessage* message = nullptr) : m_pMsg(message) {}
    UMenuElementVistor(const UMenuElementVistor&) = default;
    UMenuElementVistor(UMenuElementVistor&&) = default;
    UMenuElementVistor& operator=(const UMenuElementVistor&) = default;
    UMenuElementVistor& operator=(UMenuElementVistor&&) = default;
    virtual ~UMenuElementVistor();

    UMessage* GetMessage() const { return m_pMsg; }

private:
    UMessage* m_pMsg;
};
