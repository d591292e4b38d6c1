#pragma once

#include "ETouchType.h"
#include "HaldenExport.h"
#include "UWidgetInfo.h"

#include <string>

// The root of every touch-panel control description: where the control
// goes in its parent, its identity, and the editor's deleted and z-order
// flags. Pages, the editor and the measurement package keep, copy, compare
// and store these; the control itself is made from it on demand.
class HALDEN_EXPORT UTouchpadAbsSpec : public UWidgetInfo
{
public:
    UTouchpadAbsSpec() = default;
    UTouchpadAbsSpec(const UTouchpadAbsSpec&) = default;
    UTouchpadAbsSpec& operator=(const UTouchpadAbsSpec&) = default;
    ~UTouchpadAbsSpec() override;

    UWidgetInfo* Clone() const override = 0;
    std::string GetText() const override;
    UWidget* Create(UGraphObject* parent) override = 0;
    std::string GetId() const override;
    int GetX() const override;
    int GetY() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void SetNeedChangeZOrder(bool need) override;
    bool GetNeedChangeZOrder() const override;

    virtual bool IsPackage() const;
    virtual bool IsRoot() const;
    // Prefix "-" index "-" "-" x y "-" and a fresh GUID text; not stored.
    virtual std::string CreateDefaultStrId(const char* prefix, int index) const;
    // Null: no caption of its own.
    virtual const char* GetCaption() const;
    // A fresh GUID text becomes the id.
    virtual void ResetId();
    virtual bool CanBeDeform() const;
    // Nothing changes here.
    virtual bool Deform(const UTouchpadAbsSpec* other);
    // 11: no kind of its own; the setter is ignored here.
    virtual ETouchType GetETouchType() const;
    virtual void SetETouchType(ETouchType type);

    void SetPosition(int x, int y, int width, int height);
    // Null is reported and leaves "NoId".
    void SetId(const char* id);
    void SetStrId(const char* id);
    bool HasDeleted() const { return m_bDeleted; }
    void SetIsDeleted(bool deleted) { m_bDeleted = deleted; }

    // A fresh identifier in its 36-character text form.
    static std::string NewGuidText();

private:
    std::string m_Text;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::string m_Id = "No-Id";
    bool m_bDeleted = false;
    bool m_bNeedChangeZOrder = true;
};
