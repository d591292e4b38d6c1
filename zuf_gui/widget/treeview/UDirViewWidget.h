#pragma once

#include "UDirModel.h"
#include "UNewTreeViewSupportMultiSelection.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

// A tree view over a directory model that it makes and owns: the rows of a
// folder of a drive, read as folders are expanded, with the subtree
// selection of the multi-selection tree (a checked folder stands for its
// shown entries). Paths use the root's separator style.
class ZUF_GUI_EXPORT UDirViewWidget : public UNewTreeViewSupportMultiSelection
{
public:
    UDirViewWidget(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory);
    ~UDirViewWidget() override;

    // The view port less the scroll bars that can be visible, whether or
    // not the area reserves their room.
    URect ViewPort() override;

    // Drops every row and reads the new root; false for a null path or
    // without a model.
    virtual bool SetDir(const char* path);
    // A new model of the view's kind for the mode, rooted at the path (none
    // for a null path), its header and the top row opened.
    virtual void InitView(int mode, const char* path, int columns, const short* widths) = 0;
    virtual void InitHeader(int columns, const short* widths) = 0;

    // Opens the tree along the path and selects its last entry: 0, or -1
    // when a component has no shown row (the rows opened so far stay).
    int ExposeDir(const char* path);
    // The shown row whose full path is the path, ignoring case; -1 for none.
    int FindFileIndex(const char* path);
    // The chosen paths: each selected row unless its shown parent is
    // selected too (the folder stands for it).
    void GetAllSelFiles(std::vector<std::string>& out);
    UDirModel* GetDirModel() const { return m_pModel; }

    // The path's prefixes ending before each separator, and the whole path
    // (D:\Data\Sub gives D:, D:\Data, D:\Data\Sub; /a/b gives /a, /a/b). A
    // two-byte character is never split.
    static int ExtractDirName(const char* path, std::vector<std::string>& parts);

protected:
    // Takes the model: the old one is deleted.
    void ReplaceModel(UDirModel* model);
    // The filter of the mode, reported ("false") and null for no mode.
    static UDirFilter* FilterForMode(int mode);
    // Roots the new model at the path (none for null), takes it, builds the
    // header and opens the top row.
    void InstallModel(UDirModel* model, const char* path, int columns, const short* widths);

private:
    UDirModel* m_pModel = nullptr;
};
