#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

struct UMessage;

// Hands one message (not owned) to the menu elements it visits.
class ZUF_GUI_EXPORT UMenuElementVistor : public UObjectVisitor
{
public:
    explicit UMenuElementVistor(UMessage* message = nullptr) : m_pMsg(message) {}
    UMenuElementVistor(const UMenuElementVistor&) = default;
    UMenuElementVistor(UMenuElementVistor&&) = default;
    UMenuElementVistor& operator=(const UMenuElementVistor&) = default;
    UMenuElementVistor& operator=(UMenuElementVistor&&) = default;
    virtual ~UMenuElementVistor();

    // The element's OnMenuMessage with the message.
    void VisitUMenuElement(UMenuElement* element) override;

    UMessage* GetMessage() const { return m_pMsg; }

private:
    UMessage* m_pMsg;
};
