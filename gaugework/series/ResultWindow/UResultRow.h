#pragma once

// One line of a result group panel: a name label on the left and a
// right-aligned value label, for one result item (or one part of it). The
// row keeps the key text of its item ("<operation id>_<item id>", "0_0"
// for a header row), by which the panel finds it again.

#include "GaugeworkExport.h"
#include "UDockWidget.h"

#include <string>

class UColorChangableWidget;

class GAUGEWORK_EXPORT UResultRow : public UDockWidget
{
public:
    UResultRow(UObject* p_parent, short x, const char* sz_key);
    ~UResultRow() override;

    const char* GetClassName() const override { return "UResultRow"; }
    int GetType() const override;
    void SetBgColor(unsigned n_colour) override;
    // Both labels take their fonts again, their widths from the measured
    // captions, and the value label goes to the right edge.
    void UpdateWidget() override;
    // The two captions' widths + 32 (name + 32 without a value caption).
    short GetMaxWidth() override;
    short GetMaxHeight() override;
    void Active() override;
    void Restory() override;

    const std::string& GetKey() const { return m_strKey; }
    // The number after the underscore of the key (0 without one).
    int GetItemId() const;
    UColorChangableWidget* GetNameLabel() const { return m_pNameLabel; }
    UColorChangableWidget* GetValueLabel() const { return m_pValueLabel; }
    short GetNameWidth() const { return m_nNameWidth; }
    short GetValueWidth() const { return m_nValueWidth; }

protected:
    UColorChangableWidget* m_pNameLabel = nullptr;
    UColorChangableWidget* m_pValueLabel = nullptr;

private:
    std::string m_strKey;
    short m_nNameWidth = 0;
    short m_nValueWidth = 0;
};

// The row of an assigning window: it lights its group while the pointer is
// over it and the group's results may be assigned, swallows presses, and
// asks for the value-assignment list beside itself when released over.
class GAUGEWORK_EXPORT UAssignedResultRow : public UResultRow
{
public:
    UAssignedResultRow(UObject* p_parent, short x, const char* sz_key);

    const char* GetClassName() const override { return "UAssignedResultRow"; }
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
    void MouseLBUp(UMessage* p_msg) override;
    void SetFgColor(unsigned n_colour) override;

private:
    // The four questions both hover handlers ask their panel first.
    bool MayLight();
};
