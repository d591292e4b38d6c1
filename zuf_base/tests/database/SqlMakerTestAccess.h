/*
 * Gives tests static forwarders to the SQL makers, so that statement texts can be checked from
 * hand-written field tables without building a persistent object. A test passes its own maker
 * together with the pieces, and the result comes back as the maker returned it. The forwarders
 * keep no state and check nothing, so the caller answers for pointers and counts. The trigger,
 * join word and alias calls are static in the makers and need no maker object.
 */
#pragma once

// Reaches the makers' private parts: the forms that take the pieces an
// object supplies (its database name, field definitions and counts), the
// static trigger texts and the join maker's alias sequence.

#include "UDDLSQLMaker.h"
#include "UDMLSQLMaker.h"
#include "UMTableSelectSQLMaker.h"
#include "USTableSelectSQLMaker.h"

#include <string>

// The makers grant access to this exact type, so renaming it or moving it into a namespace would
// shut the tests out of the private members.
struct USqlMakerTestAccess
{
    // UDDLSQLMaker
    static std::string CascadeDelete(const char* trigger, const char* table, const char* child, const char* key,
                                     const char* child_key)
    {
        return UDDLSQLMaker::GenerateCascadeDeleteSQL(trigger, table, child, key, child_key);
    }
    // Leaves the child key out of the call, so the maker's own four-argument form settles that
    // column and the tests can cover it.
    static std::string CascadeDelete(const char* trigger, const char* table, const char* child, const char* key)
    {
        return UDDLSQLMaker::GenerateCascadeDeleteSQL(trigger, table, child, key);
    }
    static std::string DropTrigger(const char* trigger) { return UDDLSQLMaker::GenerateDropTriggerSQL(trigger); }

    // UDMLSQLMaker
    static const char* InsertFromDefs(UDMLSQLMaker& m, const char* db, const UPersistFieldDef* defs, int n,
                                      const char* const* extra = nullptr, int n_extra = 0)
    {
        return m.MakeInsertFromDefs(db, defs, n, extra, n_extra);
    }
    static const char* SplitInsert(UDMLSQLMaker& m, const char* db, const char* tag, const char* data,
                                   const char* const* plain, int n_plain)
    {
        return m.MakeSplitInsertSQL(db, tag, data, plain, n_plain);
    }
    static const char* UpdateFromDefs(UDMLSQLMaker& m, const char* db, const UPersistFieldDef* defs, int n,
                                      UQueryExpression* exp)
    {
        return m.MakeUpdateFromDefs(db, defs, n, exp);
    }
    // Here the definitions and their count come before the database name, the reverse of the
    // insert and update forms.
    static const char* DeleteFromDefs(UDMLSQLMaker& m, const UPersistFieldDef* defs, int n, const char* db)
    {
        return m.MakeDeleteFromDefs(defs, n, db);
    }

    // USTableSelectSQLMaker
    static const char* PersistObjSelect(USTableSelectSQLMaker& m, const char* db, const UPersistFieldDef* defs,
                                        int n, UQueryExpression* exp, UDBPropertyExp* prop)
    {
        return m.MakePersistObjSelectFromDefs(db, defs, n, exp, prop);
    }
    static const char* SelectFields(USTableSelectSQLMaker& m, const char* const* fields, int n,
                                    UQueryExpression* exp, UDBPropertyExp* prop, const char* sub,
                                    const char* alias, bool distinct)
    {
        return m.MakeSelectFieldsSQL(fields, n, exp, prop, sub, alias, distinct);
    }
    // The type of the second argument picks the overload, names above or definitions here; a bare
    // nullptr there would be ambiguous.
    static const char* SelectFields(USTableSelectSQLMaker& m, const UPersistFieldDef* defs, int n,
                                    UQueryExpression* exp, UDBPropertyExp* prop, const char* sub,
                                    const char* alias, bool distinct)
    {
        return m.MakeSelectFieldsSQL(defs, n, exp, prop, sub, alias, distinct);
    }
    static const char* SelectTotal(USTableSelectSQLMaker& m, const char* field, UQueryExpression* exp,
                                   UDBPropertyExp* prop, const char* sub, const char* alias)
    {
        return m.MakeSelectTotalNumSQL(field, exp, prop, sub, alias);
    }

    // UMTableSelectSQLMaker
    static const char* ReaderSelect(UMTableSelectSQLMaker& m, const UPersistFieldDef* defs, int n,
                                    DB_JOIN_TYPE join, bool distinct, UQueryExpression* exp = nullptr,
                                    UDBPropertyExp* prop = nullptr)
    {
        return m.MakeReaderSelectSQL(defs, n, join, distinct, exp, prop);
    }
    static std::string JoinWord(DB_JOIN_TYPE join)
    {
        // The buffer starts uninitialised and its size is not passed on, so the word must fit in
        // 31 characters plus the terminator.
        char word[32];
        UMTableSelectSQLMaker::GetJoinTypeStr(word, join);
        // The conversion to std::string copies the text before the local buffer goes out of scope.
        return word;
    }
    static std::string Alias(bool restart) { return UMTableSelectSQLMaker::GetUinqueAlaisName(restart); }
};
