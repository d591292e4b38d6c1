#pragma once

#include "UPersistObject.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UDBSession;
class UPersistDAGData;
struct UTableDef;

// A parent-child link of a persisted graph. An edge kind with field
// definitions and both id column names is also a record of its own table,
// identified by the parent and child ids.
class ZUF_BASE_EXPORT UPersistDAGEdge : public UPersistObject
{
public:
    // Note the order: child first.
    UPersistDAGEdge(UPersistDAGData* p_child, UPersistDAGData* p_parent);
    // A copy is a link of its own: it counts as another parent entry of the
    // child, so destroying the copy never takes away the original's link.
    UPersistDAGEdge(const UPersistDAGEdge& other);
    UPersistDAGEdge& operator=(const UPersistDAGEdge& other);
    ~UPersistDAGEdge() override;

    UPersistDAGData* GetParentData() const { return m_pParentData; }
    UPersistDAGData* GetData() const { return m_pChildData; }
    const char* GetParentIdFieldName() const { return m_szParentIdFieldName; }
    const char* GetChildIdFieldName() const { return m_szChildIdFieldName; }
    void SetDataChanged(bool b_changed = true) { m_bDataChanged = b_changed; }
    // True when the edge has its own table and its row must be written.
    bool NeedSave() const;

protected:
    UPersistDAGEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child, const UPersistFieldDef* p_def,
                    int32_t n_field_num, const char* sz_parent_id_field, const char* sz_child_id_field);

private:
    friend class UPersistDAG;
    friend class UPersistDAGData;
    friend class UDBSession;
    friend struct UPersistDAGTestAccess;

    // Registers the edge in its child's parent list.
    void Link();
    // Takes the edge out of its child's parent list and deletes a child that
    // nothing holds any more.
    void Unlink();

    UPersistDAGData* m_pParentData;
    UPersistDAGData* m_pChildData;
    const char* m_szParentIdFieldName;
    const char* m_szChildIdFieldName;
    bool m_bDataChanged;
};
