#pragma once

#include "UFormatEditText.h"
#include "ULocale.h"
#include "ZufGuiExport.h"

class UTimeEditTextSever;

// The formatted edit text of a time of day; its fields come from a
// UTimeEditTextSever in the order of a time format.
class ZUF_GUI_EXPORT UTimeEditText : public UFormatEditText
{
public:
    UTimeEditText(UObject* parent, int id, short x, short y, short width, short height, ULocale::TIME_FORMAT format);
    ~UTimeEditText() override;

    const char* GetPasteImgName() override;
    bool IsValid() const override;

    UTimeEditTextSever* GetServer() const { return m_pServer; }
    // Frees the fields and builds those of the format.
    void RebuildFields(ULocale::TIME_FORMAT format);

private:
    UTimeEditTextSever* m_pServer;
};
