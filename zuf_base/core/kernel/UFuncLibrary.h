#pragma once

#include "UFuncItem.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UFuncItemVec;
class UFuncLibraryPrivate;
class UMaskFuncReqParam;
class UObject;

// The enabled state of one function, as the library publishes it.
struct UFuncEnState
{
    uint32_t funcId;
    bool enabled;
};

// The process-wide table of the functions a user can invoke: the program's
// static table (installed once at start-up, rows and state bytes owned by the
// program), dynamic functions that dialogs add and remove, and the masks that
// requesters lay over the whole set.
//
// Whether a function is disabled is worked out on every read: ids in the
// system-unmask list are never disabled; ids in the user-forbid-unmask list
// follow only their own disabled bit; any other function is disabled by its
// own bit or by a mask. A static row and a dynamic function with the same id:
// the static row wins.
//
// Used from the main task only; nothing here locks.
class ZUF_BASE_EXPORT UFuncLibrary
{
public:
    static UFuncLibrary* GetInstance();

    UFuncLibrary(const UFuncLibrary&) = delete;
    UFuncLibrary& operator=(const UFuncLibrary&) = delete;

    // Installs the static table: every state byte becomes FUNC_STATE_OFF, an
    // empty text id takes the caption, captions and help texts are replaced
    // by their translations in the program's rows (so a table is installed
    // once). A count of 0 or less is stored and nothing else happens.
    void Initiate(int count, UStaticFuncItem* items, unsigned char* states);

    // The record with the effective disabled bit; for an unknown id (and for
    // -10) the empty record, whose function id is -10.
    UFuncItem GetFuncItem(int funcId);
    // The effective disabled state; true for an unknown id.
    bool IsDisabled(int funcId);
    // The stored checked bit; false for an unknown id.
    bool IsChecked(int funcId);
    // Sets (set true) or clears the bits in the stored state. False, with a
    // trace line, for an unknown id.
    bool SetFuncState(int funcId, unsigned char state, bool set);

    // Adds a dynamic function, or overwrites the stored one with the same id.
    void InsertDynFuncitem(const UFuncItem& item);
    void InsertDynFuncitem(int count, const UStaticFuncItem* items, const unsigned char* states);
    void InsertDynFuncitems(const UFuncItemVec& items);
    // Removes the first dynamic function with the id, if any.
    void RemoveDynFuncitem(int funcId);
    void RemoveDynFuncitem(int count, const UStaticFuncItem* items);
    void RemoveDynFuncitems(const UFuncItemVec& items);

    // Lays the requester's mask in front, replacing its earlier one.
    void MaskFuncs(const UMaskFuncReqParam& request);
    // Lifts the requester's mask (compared by address only).
    void RelingquishMask(UObject* requester);

    void AddSystemUnmaskFuncId(const int* funcIds, int num);
    // Removes every occurrence of each id.
    void RemoveSystemUnmaskFuncId(const int* funcIds, int num);
    void AddUserForbidUnmaskFuncId(const int* funcIds, int num);

    // Static rows plus dynamic functions.
    int GetAllFuncItemNum();
    // Appends every static row (with its effective disabled bit) and every
    // dynamic function as stored.
    void GetAllFuncItems(UFuncItemVec& items);
    // Fills at most size entries (static rows first, then dynamic functions)
    // and returns how many it filled; a caller that wants them all passes
    // room for GetAllFuncItemNum() entries.
    int GetAllFuncEnState(UFuncEnState* states, int size);

    // Drops dynamic functions and masks, turns every static function off.
    // The unmask lists stay.
    void ResetFuncLibrary();

    // For test programs, which run many cases in one process: lets go of the
    // static table (its rows and states stay as they are) and drops dynamic
    // functions, masks and the unmask lists' changes, as in a new process.
    void ResetForTesting();

private:
    UFuncLibrary();
    ~UFuncLibrary();

    // The library of a new process: no table, no dynamic functions, the mask
    // that masks nothing and the built-in system-unmask list.
    void StartEmpty();

    bool IsMasked(int funcId);
    bool IsEffectivelyDisabled(int funcId, unsigned char state);
    int FindStaticRow(int funcId) const;
    int FindDynItem(int funcId) const;
    UFuncItem BuildStaticItem(int index);
    bool IsStaticItemDisabled(int index);

    UFuncLibraryPrivate* m_pPrivate;
};
