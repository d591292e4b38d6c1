#pragma once

#include "HaldenExport.h"
#include "UTouchPadPerPage.h"

class UPageEditAssistantBase;

// One page of an editable pages panel: it knows its number in the panel
// (written into its description), and its page edit assistant, which it
// owns, makes and clears the blank areas and the stand-ins of the page.
class HALDEN_EXPORT UEditableTouchPadPerPage : public UTouchPadPerPage
{
public:
    enum : int
    {
        REQ_IN_EDIT_MODE = 0x10020CC,
        REQ_BLANK_REGION = 0x10020D2,
        REQ_CREATE_SUBSTITUTE = 0x10020D6,
        REQ_CREATE_PLACEHOLDER = 0x10020D7,
        MAIL_GENERATE_BLANKS = 0x10020D3,
        MAIL_CLEAR_BLANKS = 0x10020D4,
    };

    UEditableTouchPadPerPage(UObject* parent, int id, int x, int y, int width, int height);
    ~UEditableTouchPadPerPage() override;

    // Deletes the assistant held before and takes this one.
    void SetPageEditAssistant(UPageEditAssistantBase* assistant);
    UPageEditAssistantBase* GetPageEditAssistant() const { return m_pPageEditAssistant; }
    void SetPageNumber(int number) { m_nPageNumber = number; }
    void SetPageNumber(const UString& number);
    int GetPageNumber() const { return m_nPageNumber; }

    UString GetWidgetType() override;
    // The page's own properties and its controls' descriptions.
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    void OnEnterEditMode() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;
    void GatherWidgetSpecialProperty(PropertyPairs& pairs) override;
    void GeneratePosition(PropertyMap& properties) override;

private:
    int32_t m_nPageNumber = -1;
    UPageEditAssistantBase* m_pPageEditAssistant;
};
