#pragma once

#include "GaugeworkExport.h"

#include <vector>

class UAbstractPage;
class UGraphObject;
class UPageCtrl;
struct UChildMessage;

// What the preset pages, panels and dialogs share: running their form
// builder through the static hook the module start-up points at the
// class's generated builder (without a hook the object is reported and
// stays empty), and the pages of a page control by position.
class GAUGEWORK_EXPORT UMeasPresetPageTools
{
public:
    using ViewCreator = void (*)(UGraphObject* p_object);

    // False, after the report, when there is no hook.
    static bool RunViewHook(ViewCreator p_hook, UGraphObject* p_object, const char* sz_who);
    // A tab page of a built form got its widgets from the form's builder
    // as it was constructed; only a page without a builder runs its class's
    // own hook (reported when there is none).
    static bool RunPageViewHook(ViewCreator p_hook, UAbstractPage* p_page, const char* sz_who);
    // The control's pages in tab order; empty for no control.
    static std::vector<UAbstractPage*> PagesOf(UPageCtrl* p_pages);
    // The position of the page with the object id, -1 when none.
    static int IndexOfPage(UPageCtrl* p_pages, int n_id);
    // The view type of the asking sub-page by its position (2D, M,
    // Zuvavir); another position is reported and answers nothing.
    static void AnswerViewType(UPageCtrl* p_pages, UChildMessage* p_request);
};
