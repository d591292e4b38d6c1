#pragma once

#include "UToolButton.h"
#include "ZufGuiExport.h"

class UResourceApplicant;

// The tool button of a mouse applicant; its key is the applicant's address.
class ZUF_GUI_EXPORT UCursorToolButton : public UToolButton
{
public:
    UCursorToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UCursorToolButton() override;

    int GetType() const override { return 48; }
    const char* GetClassName() const override { return "UCursorToolButton"; }

    int64_t Key() const override { return static_cast<int64_t>(reinterpret_cast<intptr_t>(m_pResApp)); }
    UResourceApplicant* GetResApp() const { return m_pResApp; }
    // Not owned.
    void SetResApp(UResourceApplicant* app) { m_pResApp = app; }

private:
    UResourceApplicant* m_pResApp = nullptr;
};
