// Indexes and constraints: primary keys, indexes (CREATE, ALTER INDEX REBUILD,
// DROP), foreign keys and the rules that keep a column, key or index that
// another object uses.
#include "tsql_statements.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace tsql_test
{

// Parses the index, key and constraint statements from a Cursor, checks them against the current
// database's tables and foreign keys, and then changes Table::vecIndexes and
// Database::vecForeignKeys. Each statement is read up to its ";" before any rule is checked, and a
// broken rule goes to Refuse. A foreign key records, as its backing index, a unique single-column
// index of the referenced table. Dropping, rebuilding or renaming an index consults or updates
// that link and the table's full-text key index. Building or dropping a clustered index adds to
// the interpreter's count of nonclustered rebuilds through CountRebuilds.
bool StatementRunner::BColumnInIndex(const Table& table, const std::string& strColumn,
                                     bool bKeysOnly, const Index** ppIndex)
{
    // The first index in vector order that has the column wins. With bKeysOnly, included columns
    // are skipped: for keys (A) with B included, B is found only when bKeysOnly is false.
    for (const Index& index : table.vecIndexes)
    {
        const bool bIn =
            std::any_of(index.vecKeys.begin(), index.vecKeys.end(),
                        [&](const std::string& str) { return Same(str, strColumn); }) ||
            (!bKeysOnly &&
             std::any_of(index.vecIncluded.begin(), index.vecIncluded.end(),
                         [&](const std::string& str) { return Same(str, strColumn); }));
        if (bIn)
        {
            if (ppIndex)
            {
                *ppIndex = &index;
            }
            return true;
        }
    }
    return false;
}

const ForeignKey* StatementRunner::ForeignKeyOnColumn(const Table& table,
                                                      const std::string& strColumn)
{
    // Either side of a foreign key matches: this table's referencing column, or a column of this
    // table that another key references. The first match in vector order is returned.
    for (const ForeignKey& fk : Db().vecForeignKeys)
    {
        if ((Same(fk.strTable, table.strName) && Same(fk.strColumn, strColumn)) ||
            (Same(fk.strReferencedTable, table.strName) && Same(fk.strReferencedColumn, strColumn)))
        {
            return &fk;
        }
    }
    return nullptr;
}

bool StatementRunner::PrimaryKeyHolds(const Table& table, const std::string& strColumn)
{
    for (const Index& index : table.vecIndexes)
    {
        // Only the primary key's key columns count; a column that is merely in another unique
        // index does not.
        if (index.bPrimaryKey &&
            std::any_of(index.vecKeys.begin(), index.vecKeys.end(),
                        [&](const std::string& str) { return Same(str, strColumn); }))
        {
            return true;
        }
    }
    return false;
}

void StatementRunner::RequireIndexUnused(const Table& table, const Index& index)
{
    // An index is in use when a foreign key naming this table as its referenced table has it as
    // backing index, or when it is the full-text key index.
    for (const ForeignKey& fk : Db().vecForeignKeys)
    {
        if (Same(fk.strReferencedTable, table.strName) && Same(fk.strBackingIndex, index.strName))
        {
            Refuse("'" + index.strName + "' is referenced by foreign key '" + fk.strName + "'");
        }
    }
    if (table.fullText && Same(table.fullText->strKeyIndex, index.strName))
    {
        Refuse("'" + index.strName + "' is the key index of the full-text index");
    }
}

void StatementRunner::RequireIndexUnusedIfChanged(const Table& table, const Index& before,
                                                  const Index& after)
{
    // Only a change of key columns or of uniqueness needs the index unused. Key order counts,
    // because the vectors compare element by element. New options or included columns alone pass.
    if (before.vecKeys != after.vecKeys || before.bUnique != after.bUnique)
    {
        RequireIndexUnused(table, before);
    }
}

// WITH (...) of an index or key; returns the kept options.
std::string StatementRunner::IndexOptions(Cursor& c, bool& bDropExisting)
{
    bDropExisting = false;
    // Without WITH, no options are kept and bDropExisting stays false.
    if (!c.Try(" WITH ("))
    {
        return "";
    }
    std::string strKept;
    do
    {
        const std::string strName = c.Word();
        c.Expect(" = ");
        const std::string strValue = c.Word();
        // Only FILLFACTOR and DATA_COMPRESSION are kept, comma-joined in written order:
        // "FILLFACTOR = 90, ONLINE = ON, DATA_COMPRESSION = PAGE" gives
        // "FILLFACTOR=90,DATA_COMPRESSION=PAGE".
        if (strName == "FILLFACTOR" || strName == "DATA_COMPRESSION")
        {
            strKept += (strKept.empty() ? "" : ",") + strName + "=" + strValue;
        }
        else if (strName == "DROP_EXISTING" && strValue == "ON")
        {
            bDropExisting = true;
        }
        else if (!(strName == "ONLINE" && strValue == "ON"))
        {
            c.Unreadable("unknown index option " + strName);
        }
    } while (c.Try(", "));
    c.Expect(")");
    return strKept;
}

void StatementRunner::CheckIndexColumns(Table& table, const Index& index)
{
    // Key columns must exist and not be of a large type; included columns need only exist.
    for (const std::string& strKey : index.vecKeys)
    {
        if (BLargeType(RequireColumn(table, strKey).strType))
        {
            Refuse("column '" + strKey + "' is of a type that is invalid for use as a key");
        }
    }
    for (const std::string& strIncluded : index.vecIncluded)
    {
        RequireColumn(table, strIncluded);
    }
    // An index with the same name is not counted as a second clustered index.
    if (index.bClustered)
    {
        for (const Index& other : table.vecIndexes)
        {
            if (other.bClustered && !Same(other.strName, index.strName))
            {
                Refuse("cannot create more than one clustered index on table '" + table.strName +
                       "'");
            }
        }
    }
}

Index StatementRunner::PrimaryKeyConstraint(Cursor& c)
{
    Index key;
    key.bPrimaryKey = true;
    key.bUnique = true;
    c.Expect("CONSTRAINT ");
    key.strName = c.Identifier();
    c.Expect(" PRIMARY KEY ");
    // CLUSTERED or NONCLUSTERED must be written; there is no default.
    key.bClustered = c.Try("CLUSTERED");
    if (!key.bClustered)
    {
        c.Expect("NONCLUSTERED");
    }
    c.Expect(" ");
    key.vecKeys = c.IdentifierList();
    bool bDropExisting = false;
    key.strOptions = IndexOptions(c, bDropExisting);
    // DROP_EXISTING has no meaning for a constraint, so it is unreadable rather than refused.
    if (bDropExisting)
    {
        c.Unreadable("DROP_EXISTING on a constraint");
    }
    return key;
}

void StatementRunner::AddPrimaryKey(Table& table, const Index& key)
{
    // A table holds at most one primary key.
    if (std::any_of(table.vecIndexes.begin(), table.vecIndexes.end(),
                    [](const Index& index) { return index.bPrimaryKey; }))
    {
        Refuse("table '" + table.strName + "' already has a primary key");
    }
    RequireNewObject(key.strName);
    CheckIndexColumns(table, key);
    for (const std::string& strKey : key.vecKeys)
    {
        if (RequireColumn(table, strKey).bNullable)
        {
            Refuse("cannot define a primary key on nullable column '" + strKey + "'");
        }
    }
    // Counted before push_back, so the new key is not among the indexes it counts; a nonclustered
    // key counts nothing.
    CountRebuilds(table, key);
    table.vecIndexes.push_back(key);
}

void StatementRunner::CreateIndex(Cursor& c)
{
    Index index;
    // UNIQUE is optional, while CLUSTERED or NONCLUSTERED must follow.
    index.bUnique = c.Try("UNIQUE ");
    index.bClustered = c.Try("CLUSTERED");
    if (!index.bClustered)
    {
        c.Expect("NONCLUSTERED");
    }
    c.Expect(" INDEX ");
    index.strName = c.Identifier();
    c.Expect(" ON ");
    Table& table = RequireTable(c.Qualified());
    c.Expect(" ");
    index.vecKeys = c.IdentifierList();
    if (c.Try(" INCLUDE "))
    {
        index.vecIncluded = c.IdentifierList();
    }
    bool bDropExisting = false;
    index.strOptions = IndexOptions(c, bDropExisting);
    c.Expect(";");
    if (index.bClustered)
    {
        // A clustered index holds every column already.
        index.vecIncluded.clear();
    }
    Index* pExisting = FindIndex(table, index.strName);
    // With DROP_EXISTING the index must exist, and without it the index must not exist. Both
    // mismatches are refused with their own message.
    if (bDropExisting != (pExisting != nullptr))
    {
        Refuse(bDropExisting ? "index '" + index.strName + "' does not exist (DROP_EXISTING)"
                             : "index '" + index.strName + "' exists already on table '" +
                                   table.strName + "'");
    }
    // Rebuilds are counted only for a new index or changed keys, so a DROP_EXISTING that keeps the
    // keys counts none. Counting happens before the old index is erased, while it is still in the
    // list.
    if (!pExisting || pExisting->vecKeys != index.vecKeys)
    {
        CountRebuilds(table, index);
    }
    if (pExisting)
    {
        // A primary key cannot be replaced through CREATE INDEX, and a clustered index cannot
        // become nonclustered; nonclustered to clustered is allowed.
        if (pExisting->bPrimaryKey || (pExisting->bClustered && !index.bClustered))
        {
            Refuse("DROP_EXISTING cannot change index '" + index.strName + "' that way");
        }
        RequireIndexUnusedIfChanged(table, *pExisting, index);
        // pExisting points into vecIndexes, so its offset from data() is its position.
        table.vecIndexes.erase(table.vecIndexes.begin() + (pExisting - table.vecIndexes.data()));
    }
    // Checked after the old version is erased, against the indexes that remain.
    CheckIndexColumns(table, index);
    table.vecIndexes.push_back(index);
}

// ALTER INDEX [i] ON [dbo].[T] REBUILD WITH (...): the options given change,
// the others stay; a fill factor is 1 to 100.
void StatementRunner::RebuildIndex(Cursor& c)
{
    const std::string strName = c.Identifier();
    c.Expect(" ON ");
    Table& table = RequireTable(c.Qualified());
    c.Expect(" REBUILD");
    bool bDropExisting = false;
    const std::string strGiven = IndexOptions(c, bDropExisting);
    c.Expect(";");
    Index* pIndex = FindIndex(table, strName);
    // A rebuild needs an existing index and takes no DROP_EXISTING.
    if (!pIndex || bDropExisting)
    {
        Refuse("cannot rebuild index '" + strName + "' that way");
    }
    // The index's stored options come first and the given ones overwrite them. Old
    // "FILLFACTOR=80,DATA_COMPRESSION=PAGE" with given "DATA_COMPRESSION=NONE" ends as
    // "FILLFACTOR=80".
    std::map<std::string, std::string> mapOptions;
    for (const std::string& strList : {pIndex->strOptions, strGiven})
    {
        std::istringstream options(strList);
        std::string strOption;
        while (std::getline(options, strOption, ','))
        {
            const std::size_t iEquals = strOption.find('=');
            mapOptions[strOption.substr(0, iEquals)] = strOption.substr(iEquals + 1);
        }
    }
    // FILLFACTOR=0 or 101 is refused, whether the value is stored or given.
    if (mapOptions.count("FILLFACTOR") &&
        (std::stoi(mapOptions["FILLFACTOR"]) < 1 || std::stoi(mapOptions["FILLFACTOR"]) > 100))
    {
        Refuse("a rebuild's FILLFACTOR is 1 to 100");
    }
    // operator[] inserts an empty entry when DATA_COMPRESSION is absent; the empty() test below
    // skips it.
    if (mapOptions["DATA_COMPRESSION"] == "NONE")
    {
        mapOptions.erase("DATA_COMPRESSION");
    }
    pIndex->strOptions.clear();
    // The options are written again in a fixed order, FILLFACTOR before DATA_COMPRESSION, whatever
    // order the script used.
    for (const char* pchName : {"FILLFACTOR", "DATA_COMPRESSION"})
    {
        if (mapOptions.count(pchName) && !mapOptions[pchName].empty())
        {
            pIndex->strOptions += (pIndex->strOptions.empty() ? "" : ",") + std::string(pchName) +
                                  "=" + mapOptions[pchName];
        }
    }
}

// ADD CONSTRAINT: a key, or a foreign key as the CREATE script writes it.
void StatementRunner::AddConstraint(Cursor& c, Table& table)
{
    // The probe reads a copy of the rest, so c has not moved when the foreign key path reads the
    // name itself.
    Cursor probe(c.Rest());
    probe.Identifier();
    if (!probe.Try(" PRIMARY KEY "))
    {
        AddForeignKey(c, table);
        return;
    }
    // PrimaryKeyConstraint expects the CONSTRAINT keyword, which the caller has already consumed.
    // The copy must end at ";". c then skips its whole rest by expecting its own text.
    Cursor keyCursor("CONSTRAINT " + c.Rest());
    Index key = PrimaryKeyConstraint(keyCursor);
    keyCursor.Expect(";");
    keyCursor.ExpectEnd();
    c.Expect(c.Rest());
    AddPrimaryKey(table, key);
}

void StatementRunner::DropConstraintClause(Cursor& c, Table& table)
{
    const std::string strName = c.Identifier();
    const bool bOnline = OnlineDrop(c);
    c.Expect(";");
    Index* pKey = FindIndex(table, strName);
    // ONLINE is accepted only for a clustered primary key. A foreign key, default or nonclustered
    // key named with ONLINE is refused.
    if (bOnline && !(pKey && pKey->bPrimaryKey && pKey->bClustered))
    {
        Refuse("ONLINE drops only a clustered constraint ('" + strName + "')");
    }
    if (pKey && pKey->bPrimaryKey)
    {
        // Counted before the drop, while the key is still in the list; CountRebuilds ignores a
        // nonclustered key.
        CountRebuilds(table, *pKey);
    }
    DropConstraint(table, strName);
}

namespace
{

// " ON DELETE <action> ON UPDATE <action>", as written.
std::string ForeignKeyActions(Cursor& c)
{
    std::string strActions;
    // Both clauses are required, ON DELETE then ON UPDATE. An action other than NO ACTION or
    // CASCADE must be SET NULL, giving for example " ON DELETE CASCADE ON UPDATE SET NULL".
    for (const char* pchEvent : {" ON DELETE ", " ON UPDATE "})
    {
        c.Expect(pchEvent);
        const std::string strAction = c.Try("NO ACTION") ? "NO ACTION"
                                      : c.Try("CASCADE") ? "CASCADE"
                                                         : "";
        strActions +=
            pchEvent +
            (strAction.empty() ? (c.Expect("SET NULL"), std::string("SET NULL")) : strAction);
    }
    return strActions;
}

} // namespace

void StatementRunner::AddForeignKey(Cursor& c, Table& table)
{
    ForeignKey fk;
    fk.strName = c.Identifier();
    fk.strTable = table.strName;
    c.Expect(" FOREIGN KEY (");
    fk.strColumn = c.Identifier();
    c.Expect(") REFERENCES ");
    fk.strReferencedTable = c.Qualified();
    c.Expect(" (");
    fk.strReferencedColumn = c.Identifier();
    c.Expect(")");
    fk.strActions = ForeignKeyActions(c);
    c.Expect(";");
    // The checks start only after the whole clause has been read up to ";".
    RequireNewObject(fk.strName);
    const Column& column = RequireColumn(table, fk.strColumn);
    Table& referenced = RequireTable(fk.strReferencedTable);
    const Column& referencedColumn = RequireColumn(referenced, fk.strReferencedColumn);
    // Types are compared as stored strings, exactly.
    if (column.strType != referencedColumn.strType)
    {
        Refuse("column '" + fk.strColumn + "' is not the same type as referencing column '" +
               fk.strReferencedColumn + "' in foreign key '" + fk.strName + "'");
    }
    if (fk.strActions.find("SET NULL") != std::string::npos && !column.bNullable)
    {
        Refuse("foreign key '" + fk.strName + "' sets NOT NULL column '" + fk.strColumn +
               "' to NULL");
    }
    // The primary key wins over a unique index, and among other indexes the first found stays.
    // With a unique UX on Id and then a primary key PK on Id, PK replaces UX. With PK first, UX is
    // not taken.
    for (const Index& index : referenced.vecIndexes)
    {
        if (index.bUnique && index.vecKeys.size() == 1 &&
            Same(index.vecKeys[0], fk.strReferencedColumn) &&
            (fk.strBackingIndex.empty() || index.bPrimaryKey))
        {
            fk.strBackingIndex = index.strName;
        }
    }
    if (fk.strBackingIndex.empty())
    {
        Refuse("there are no primary or candidate keys in the referenced table '" +
               referenced.strName +
               "' that match the referencing column list in the "
               "foreign key '" +
               fk.strName + "'");
    }
    Db().vecForeignKeys.push_back(fk);
}

void StatementRunner::DropConstraint(Table& table, const std::string& strName)
{
    // Lookup order is this table's foreign keys, then its primary key, then default constraints;
    // the first match is removed. A unique index is not a constraint here.
    for (auto it = Db().vecForeignKeys.begin(); it != Db().vecForeignKeys.end(); ++it)
    {
        if (Same(it->strName, strName) && Same(it->strTable, table.strName))
        {
            Db().vecForeignKeys.erase(it);
            return;
        }
    }
    for (auto it = table.vecIndexes.begin(); it != table.vecIndexes.end(); ++it)
    {
        if (it->bPrimaryKey && Same(it->strName, strName))
        {
            // A primary key that backs a foreign key or the full-text index cannot be dropped.
            RequireIndexUnused(table, *it);
            table.vecIndexes.erase(it);
            return;
        }
    }
    for (auto it = table.mapDefaults.begin(); it != table.mapDefaults.end(); ++it)
    {
        if (Same(it->first, strName))
        {
            table.mapDefaults.erase(it);
            return;
        }
    }
    Refuse("'" + strName + "' is not a constraint of table '" + table.strName + "'");
}

// Building or dropping a clustered index rebuilds the nonclustered ones.
void StatementRunner::CountRebuilds(const Table& table, const Index& clustered)
{
    if (!clustered.bClustered)
    {
        return;
    }
    // Each nonclustered index now on the table adds one. Dropping a clustered key from a table
    // with two nonclustered indexes adds 2, and the clustered index itself adds nothing.
    for (const Index& index : table.vecIndexes)
    {
        m_in.m_cNonclusteredRebuilds += index.bClustered ? 0 : 1;
    }
}

void StatementRunner::DropIndex(Cursor& c)
{
    const std::string strName = c.Identifier();
    c.Expect(" ON ");
    Table& table = RequireTable(c.Qualified());
    const bool bOnline = OnlineDrop(c);
    c.Expect(";");
    Index* pIndex = FindIndex(table, strName);
    // A primary key is dropped through DROP CONSTRAINT, not DROP INDEX.
    if (!pIndex || pIndex->bPrimaryKey)
    {
        Refuse("cannot drop the index '" + table.strName + "." + strName +
               "', because it does not exist or is a constraint");
    }
    if (bOnline && !pIndex->bClustered)
    {
        Refuse("ONLINE drops only a clustered index ('" + strName + "')");
    }
    // Counted while the index is still in the vector; the erase below uses its offset.
    CountRebuilds(table, *pIndex);
    RequireIndexUnused(table, *pIndex);
    table.vecIndexes.erase(table.vecIndexes.begin() + (pIndex - table.vecIndexes.data()));
}

// sp_rename of a primary key, which is named in every database's name space.
void StatementRunner::RenameKey(const std::string& strOld, const std::string& strNew)
{
    // The new name is checked first. The search covers the current database's tables, and the
    // first primary key with the old name is renamed.
    RequireNewObject(strNew);
    for (Table& table : Db().vecTables)
    {
        for (Index& index : table.vecIndexes)
        {
            if (index.bPrimaryKey && Same(index.strName, strOld))
            {
                // Foreign keys and the full-text key follow the new name, so later drops still
                // find the link.
                RenameBackingIndex(table, strOld, strNew);
                if (table.fullText && Same(table.fullText->strKeyIndex, strOld))
                {
                    table.fullText->strKeyIndex = strNew;
                }
                index.strName = strNew;
                return;
            }
        }
    }
    Refuse("no constraint named '" + strOld + "'");
}

void StatementRunner::RenameIndex(Table& table, const std::string& strOld,
                                  const std::string& strNew)
{
    Index* pIndex = FindIndex(table, strOld);
    // Refused when the old name is missing or the new name is already an index of the same table.
    if (!pIndex || FindIndex(table, strNew))
    {
        Refuse("cannot rename index '" + strOld + "'");
    }
    RenameBackingIndex(table, strOld, strNew);
    pIndex->strName = strNew;
}

// The foreign keys that reference the table through the renamed index.
void StatementRunner::RenameBackingIndex(const Table& table, const std::string& strOld,
                                         const std::string& strNew)
{
    // Only foreign keys that reference this table change; an index with the same name on another
    // table keeps its links.
    for (ForeignKey& fk : Db().vecForeignKeys)
    {
        if (Same(fk.strReferencedTable, table.strName) && Same(fk.strBackingIndex, strOld))
        {
            fk.strBackingIndex = strNew;
        }
    }
}

} // namespace tsql_test
