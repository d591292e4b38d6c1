/*
 * Sets up a directory view for multiple selection: InitView chooses a filter and installs a
 * two-column model, and InitHeader titles those columns and adds the check boxes and header.
 */
#include "UTwoRowDirViewWidget.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UTwoRowDirModel.h"
#include "UVariant.h"

namespace
{
constexpr int kSelectColumnWidth = 57;
} // namespace

UTwoRowDirViewWidget::UTwoRowDirViewWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UDirViewWidget(parent, id, x, y, width, height, nullptr)
{
}

UTwoRowDirViewWidget::~UTwoRowDirViewWidget() = default;

void UTwoRowDirViewWidget::InitView(int mode, const char* path, int columns, const short* widths)
{
    UDirFilter* filter = FilterForMode(mode);
    // A mode without a filter ends here, before a model is created, so the current one stays.
    if (filter == nullptr)
        return;
    if (mode == DIR_VIEW_FOLDER_LIST)
        SetRootIsDecorated(true);
    // Folder images are requested from the model only in folder tree mode; the folder list mode
    // decorates the root instead.
    InstallModel(new UTwoRowDirModel(this, filter, mode == DIR_VIEW_FOLDER_TREE), path, columns, widths);
}

void UTwoRowDirViewWidget::InitHeader(int columns, const short* widths)
{
    // The count has to match the model's two columns, titled below as 0 and 1.
    if (columns != 2)
        UException::Assert("2 == cell_num", "", __FILE__, __LINE__);
    // Without a model the titles are skipped, but the header is still created.
    if (GetModel() != nullptr)
    {
        UVariant name(NLSTranslate(const_cast<char*>("File Name")));
        UVariant type(NLSTranslate(const_cast<char*>("Type#01")));
        GetModel()->SetHeaderData(0, static_cast<UOrientation>(0), name, TextRole);
        GetModel()->SetHeaderData(1, static_cast<UOrientation>(0), type, TextRole);
    }
    // The check-box column stays when a new model replaces the old one.
    if (GetViewSelectWidget() == nullptr)
        CreateViewSelectWidget(kSelectColumnWidth, false);
    CreateHeader(columns, widths);
    SetSelectionMode(MultiSelection);
    SetColumnContentMargin(2);
}
