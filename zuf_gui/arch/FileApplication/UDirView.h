#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class UFileFind;
struct FS_NODE_DATA;

// Binds one item view of a file dialog to a folder ("X:\dir\" over a drive
// letter) and fills it from the disk; tells whether the folder could be
// read. Never owns the item view.
class ZUF_GUI_EXPORT UDirView
{
public:
    explicit UDirView(const UString& folder);
    UDirView(const UDirView&) = delete;
    UDirView& operator=(const UDirView&) = delete;
    virtual ~UDirView();

    // Reads the folder again unless it is the current one and not forced;
    // false when it was the current one or could not be read.
    virtual bool SetDir(const UString& folder, bool force);
    virtual UString GetDir();
    virtual void Update() = 0;
    bool OpenDiskSuccessed() const { return m_bOpened; }

protected:
    virtual void ChangeDir();
    virtual void InitView(const UString& folder) = 0;
    // Appends the backslash; a text over 255 characters is reported to the
    // user and left as it is.
    void InitPath();
    // The folder to fill: the argument, or the view's own when it is empty.
    UString FolderOf(const UString& folder) const;
    // Starts the search of folder + "*.*": true when it found an entry;
    // *empty is set when the folder is readable but empty (code 24).
    static bool StartSearch(UFileFind& find, const UString& folder, FS_NODE_DATA& entry, bool* empty);
    // A folder that could not be read: an optical drive with a disc counts
    // as an empty medium (the list is cleared through clear()), anything
    // else leaves the view unopened and its rows as they were.
    template <class Clear>
    void Unreadable(const UString& folder, Clear clear)
    {
        if (OpticalWithDisc(folder))
        {
            clear();
            m_bOpened = true;
            return;
        }
        m_bOpened = false;
    }

    UCtrlAbstractFactory* m_pCtrlFactory = nullptr;
    UString m_strDir;
    bool m_bOpened = false;

private:
    static bool OpticalWithDisc(const UString& folder);
};
