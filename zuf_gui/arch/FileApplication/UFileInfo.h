#pragma once

#include "ZufGuiExport.h"

#include <memory>

// One entry recorded by a file dialog's Copy: the full path and, for an
// entry of the file list, the name without extension, the type, the date
// text and the size text. A folder entry has the path alone, ending with a
// backslash. Texts not given are null.
class ZUF_GUI_EXPORT UFileInfo
{
public:
    explicit UFileInfo(const char* path, const char* name = nullptr, const char* type = nullptr,
                       const char* date = nullptr, const char* size = nullptr);
    UFileInfo(const UFileInfo&) = delete;
    UFileInfo& operator=(const UFileInfo&) = delete;
    virtual ~UFileInfo();

    const char* GetPath() const { return m_pPath.get(); }
    const char* GetName() const { return m_pName.get(); }
    const char* GetType() const { return m_pType.get(); }
    const char* GetDate() const { return m_pDate.get(); }
    const char* GetSize() const { return m_pSize.get(); }
    bool IsFolder() const;

private:
    std::unique_ptr<char[]> m_pPath;
    std::unique_ptr<char[]> m_pName;
    std::unique_ptr<char[]> m_pType;
    std::unique_ptr<char[]> m_pDate;
    std::unique_ptr<char[]> m_pSize;
};
