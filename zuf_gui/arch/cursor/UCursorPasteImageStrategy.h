#pragma once

#include "UDotsCursorStrategy.h"

#include <string>

// A cursor drawn from a picture of the icon library, its top-left corner at
// the hot point; white pixels are not part of the cursor.
class ZUF_GUI_EXPORT UCursorPasteImageStrategy : public UDotsCursorStrategy
{
public:
    // The icon name or file of the picture (copied).
    explicit UCursorPasteImageStrategy(const char* fileName);
    ~UCursorPasteImageStrategy() override;

    URect LoadCursorData(const UPoint& hotPoint) override;

    void SetCursorFileName(const char* fileName);
    const std::string& GetCursorFileName() const { return m_strFileName; }

private:
    std::string m_strFileName;
};
