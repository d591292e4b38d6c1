#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// The classic grid table: a widget whose cells are item widgets (UItem)
// laid out by the caller (widget type 11).
class ZUF_GUI_EXPORT UTable : public UWidget
{
public:
    UTable(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UTable() override;

    int GetType() const override { return 11; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }

private:
    UCtrlAbstractFactory* m_pFactory; // not owned
};
