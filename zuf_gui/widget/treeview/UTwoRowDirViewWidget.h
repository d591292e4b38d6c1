#pragma once

#include "UDirViewWidget.h"
#include "ZufGuiExport.h"

// The directory view for choosing several entries: a name column, a type
// column and a check-box select column.
class ZUF_GUI_EXPORT UTwoRowDirViewWidget : public UDirViewWidget
{
public:
    UTwoRowDirViewWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UTwoRowDirViewWidget() override;

    void InitView(int mode, const char* path, int columns, const short* widths) override;
    void InitHeader(int columns, const short* widths) override;
};
