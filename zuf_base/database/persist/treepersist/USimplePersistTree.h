#pragma once

#include "UPersistTree.h"

// A tree with one value per node in five columns of the database "main":
// "TAG_TreeID", "TAG_UID", "TAG_ParentUID", "TAG_Tag" and "TAG_Value".
class ZUF_BASE_EXPORT USimplePersistTree : public UPersistTree
{
public:
    // Column names, shared by every simple tree.
    static const char* const s_szTreeID;
    static const char* const s_szUID;
    static const char* const s_szParentUID;
    static const char* const s_szTag;
    static const char* const s_szValue;

    USimplePersistTree();
    USimplePersistTree(const USimplePersistTree& other);
    USimplePersistTree& operator=(const USimplePersistTree& other);
    ~USimplePersistTree() override;

protected:
    explicit USimplePersistTree(const UTableDef* p_table_def);
};
