#pragma once

#include "UDirView.h"
#include "ZufGuiExport.h"

class UListView;

// The files of a folder in a 4-column list (name, type, date, size),
// optionally only those of one type (the extension field, ignoring case).
class ZUF_GUI_EXPORT UFilesListView : public UDirView
{
public:
    UFilesListView(const UString& folder, UListView* list, const UString& filter);
    ~UFilesListView() override;

    void Update() override;
    // Fills the list again when the filter changed.
    void ChangeFilter(const UString& filter);

    // Kept for the dialogs; the view itself does not read it.
    static void SetDCMOpenFileListFlag(bool on) { m_bIsDCMOpenFileList = on; }
    static bool GetDCMOpenFileListFlag() { return m_bIsDCMOpenFileList; }

private:
    void InitView(const UString& folder) override;

    UListView* m_pListView;
    UString m_strFilter;
    static bool m_bIsDCMOpenFileList;
};
