#pragma once

#include "ZufGuiExport.h"

class UObject;

// Masks functions of the function library on behalf of one object for as
// long as the guard lives: the constructor asks the UI centre to lay the
// mask, the destructor to lift every mask the object holds. Masks are kept
// per object, so two guards of one object do not nest: the second replaces
// the first, and either one's end lifts the mask. Main task thread only
// (the requests are synchronous messages).
class ZUF_GUI_EXPORT UFuncMasker
{
public:
    // Without enable the listed functions are masked; with it every
    // function but the listed ones. The ids are copied; a null list or a
    // count of 0 still replaces the owner's earlier mask.
    UFuncMasker(UObject* owner, const int* funcIds, int count, bool enable);
    ~UFuncMasker();

    UFuncMasker(const UFuncMasker& other) = delete;
    // Takes the other guard's owner: this guard's end then lifts that
    // owner's mask.
    UFuncMasker& operator=(const UFuncMasker& other);

    static constexpr int Id_UICenter = 0x1000002;
    static constexpr int MSG_MASK_FUNCS = 16781340;
    static constexpr int MSG_RELINQUISH_MASK = 16781341;

private:
    UObject* m_pOwner; // not owned
};
