#pragma once

#include "ZufBaseExport.h"

class UIDGenerator;
class UObject;

// The process-wide registry of generated framework object ids: global ids
// 0x9000-0xBFFF and local ids 0xC000-0xFFFF, one generator each. A global id
// is registered with its object, which FromID finds again; a local id is only
// reserved here, and its object is found through the object tree.
//
// Callers take a new id, create the object with it and then register it; an
// object that did not take the id hands it back through RegisterID. Ids
// outside both ranges (fixed ids of well-known objects, negative addressing
// ids) are never kept here.
//
// Not locked: ids are created, registered and released on the main task only.
// GetInstance itself may be called first from any thread.
class ZUF_BASE_EXPORT UID
{
public:
    static constexpr int GlobalFirst = 0x9000;
    static constexpr int GlobalLast = 0xBFFF;
    static constexpr int LocalFirst = 0xC000;
    static constexpr int LocalLast = 0xFFFF;

    // Reads an object's own id. The registry sits below the object tree and
    // does not know the object class; the tree installs its reader when the
    // library loads. Until a reader is installed every registration is
    // reported as "NULL != reader" and taken as the object's own id.
    // Returns the reader installed before, so that a caller can put it back.
    using ObjectIdReader = int (*)(const UObject* obj);
    static ObjectIdReader SetObjectIdReader(ObjectIdReader reader);

    static UID* GetInstance();

    // For test programs, which run many cases in one process: forgets every
    // id handed out, registered or released, so that both ranges start again
    // as in a new process. No object may still hold an id from the registry.
    static void ResetForTesting();

    // A new id, or UIDGenerator::NoID (0) with the assertion
    // "IsValidID(newid)" once the range is used up.
    int GetNewGlobalID();
    int GetNewLocalID();

    // Global range: registers the id with obj when obj carries it (a null obj
    // is reported as "NULL != obj" and registered without object); otherwise
    // the id goes back to the free list. Local range: reserves the id when
    // obj is null or carries it; otherwise the id goes back. An id that is
    // registered already is never handed back by an object that does not
    // carry it (reported as "false"). Other ids: nothing.
    void RegisterID(int id, UObject* obj);

    // Takes the id back from its object (local ids are reserved without
    // object, so obj is not compared for them). Other ids are ignored.
    void ReleaseID(int id, UObject* obj);

    bool Exist(int id) const;
    UObject* FromID(int id) const;

    UID(const UID&) = delete;
    UID& operator=(const UID&) = delete;

private:
    UID();
    ~UID();

    // Whether the object's own id is `id`.
    bool Carries(const UObject* obj, int id) const;

    UIDGenerator* mGlobal;
    UIDGenerator* mLocal;
};

// Whether the registry knows an id. Spelt as the checks of receiver ids have
// always read in their assertion reports, which name it.
inline bool ISEXISTEDID(int id)
{
    return UID::GetInstance()->Exist(id);
}
