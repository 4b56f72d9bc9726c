// The rules a complete schema set must keep: its references resolve, and the
// database engine accepts every statement of its script.
#include "model/internal.h"
#include "sql/body.h"
#include "sql/parts.h"
#include "tablewright_runtime/schema.h"
#include "tablewright_runtime/tsql.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_map>

namespace VEDOV
{

namespace
{

// Limits of the database engine.
const std::size_t k_cchIdentifierMax = 128;
// CheckRowSize refuses a table above this count, and also one with no columns at all.
const std::size_t k_cColumnsMax = 1024;
// CheckIndexKeys compares each index's vecKeyFields size with this, the primary key included.
const std::size_t k_cKeyColumnsMax = 32;
// CheckIndexKeys picks this limit or the nonclustered one by the index's bClustered flag. A
// primary key counts as clustered or nonclustered the same way.
const uint32 k_cubClusteredKeyMax = 900;
const uint32 k_cubNonclusteredKeyMax = 1700;
// Compared with the largest value the key column's type can hold (cubMax), not with its fixed
// size.
const uint32 k_cubFullTextKeyMax = 900;
// Compared with the smallest possible row that CheckRowSize works out, so a table fails only when
// even a row of empty variable-size values is too big.
const uint32 k_cubRowMax = 8060;
// A row's header (status bits and the offset of the column count) and its column
// count, before the NULL bitmap of one bit per column.
const uint32 k_cubRowOverhead = 4 + 2;

// "trigger "name" on table "table"", "procedure "name"", ...
std::string ObjectLabel(const SqlObjectInfo& object)
{
    std::string strLabel = std::string(PchObjectKind(object.eKind)) + " \"" + object.strName + "\"";
    // Only a trigger belongs to a table, so only its label names one; messages can then tell apart
    // triggers of the same name on different tables.
    if (object.eKind == k_ESqlObjectTrigger)
    {
        strLabel += " on table \"" + object.strTable + "\"";
    }
    return strLabel;
}

std::string IndexLabel(const IndexInfo& index)
{
    // The primary key's strName is not used. Its constraint name comes from PrimaryKeyName, so
    // messages call it "the primary key".
    return index.bPrimaryKey ? std::string("the primary key") : "index \"" + index.strName + "\"";
}

const FieldInfo& FieldAt(const CSchema& table, int iField)
{
    // iField must be a valid, non-negative field number of this table; the cast and subscript make
    // no check.
    return table.GetFields()[static_cast<std::size_t>(iField)];
}

// Characters of a UTF-8 name: every byte that does not continue a sequence.
std::size_t CchName(const std::string& strName)
{
    // The limit is in characters, so each byte of the form 10xxxxxx, which continues a UTF-8
    // sequence, is left out. Example: "né" is the bytes 0x6E 0xC3 0xA9; 0xA9 & 0xC0 is 0x80, so it
    // counts 2.
    return static_cast<std::size_t>(
        std::count_if(strName.begin(), strName.end(),
                      [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

void RequireIdentifier(const std::string& strOwner, const std::string& strWhat,
                       const std::string& strName)
{
    const std::size_t cch = CchName(strName);
    // A name of exactly 128 characters passes; 129 fails.
    if (cch > k_cchIdentifierMax)
    {
        // The message is strOwner followed by strWhat. strOwner is empty for top-level objects, or
        // a "table \"t\": " prefix for the parts of a table.
        Fail("%s%s has a name of %u characters; an identifier holds at most 128", strOwner.c_str(),
             strWhat.c_str(), static_cast<unsigned>(cch));
    }
}

void CheckTrigger(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    // Other kinds of object reference no table and pass. The table is looked up in the trigger's
    // own catalog, so a table of that name in another catalog does not count.
    if (object.eKind == k_ESqlObjectTrigger &&
        !schemaFull.FindTable(object.eCatalog, object.strTable))
    {
        Fail("trigger \"%s\" is defined on table \"%s\", which is not registered in %s",
             object.strName.c_str(), object.strTable.c_str(), PchCatalogName(object.eCatalog));
    }
}

// True if the field alone is the key of the table's primary key or of a unique
// index.
bool BIsUniqueKey(const CSchema& table, int iField)
{
    // Only an entry with bUnique set counts, and its key must be exactly this one field. Example:
    // keys {2} qualify field 2, but keys {2, 3} do not.
    for (const IndexInfo& index : table.GetIndexes())
    {
        if (index.bUnique && index.vecKeyFields == std::vector<int>{iField})
        {
            return true;
        }
    }
    return false;
}

void CheckForeignKeyReferences(const CSchemaFull& schemaFull, const CSchema& table)
{
    for (const ForeignKeyInfo& fk : table.GetForeignKeys())
    {
        // These pointers into strings of table and fk stay valid for this iteration only.
        const char* pchTable = table.GetName().c_str();
        const char* pchKey = fk.strName.c_str();
        const CSchema* pReferenced =
            schemaFull.FindTable(table.GetCatalog(), fk.strReferencedTable);
        if (!pReferenced)
        {
            Fail("table \"%s\": foreign key \"%s\" references table \"%s\", which is not "
                 "registered in %s",
                 pchTable, pchKey, fk.strReferencedTable.c_str(),
                 PchCatalogName(table.GetCatalog()));
        }
        // A negative result means no column of that name exists.
        const int iReferenced = pReferenced->FindColumn(fk.strReferencedColumn);
        if (iReferenced < 0)
        {
            Fail("table \"%s\": foreign key \"%s\" references unknown column \"%s\" of table "
                 "\"%s\"",
                 pchTable, pchKey, fk.strReferencedColumn.c_str(), pReferenced->GetName().c_str());
        }
        // The referenced column must be the whole key of a unique index or the primary key; a
        // column that is only part of a composite key is refused.
        if (!BIsUniqueKey(*pReferenced, iReferenced))
        {
            Fail("table \"%s\": foreign key \"%s\" references column \"%s\" of table \"%s\", "
                 "which is not the key of its primary key or of a unique index",
                 pchTable, pchKey, fk.strReferencedColumn.c_str(), pReferenced->GetName().c_str());
        }
        const FieldInfo& referring = FieldAt(table, fk.iField);
        const FieldInfo& referenced = FieldAt(*pReferenced, iReferenced);
        // Compares the rendered type text, so VARCHAR(64) against VARCHAR(32) is refused as well
        // as INT against VARCHAR.
        if (SqlTypeOf(referring) != SqlTypeOf(referenced))
        {
            Fail("table \"%s\": foreign key \"%s\" joins column \"%s\" of type %s to column "
                 "\"%s\" of type %s",
                 pchTable, pchKey, referring.strColumnName.c_str(), SqlTypeOf(referring).c_str(),
                 referenced.strColumnName.c_str(), SqlTypeOf(referenced).c_str());
        }
    }
}

void CheckNames(const CSchema& table)
{
    const std::string strOwner = "table \"" + table.GetName() + "\"";
    // The owner label already names the table, so the table's own name is checked with no prefix.
    RequireIdentifier("", strOwner, table.GetName());
    const std::string strPrefix = strOwner + ": ";
    // The constraint name is derived from the table name, so a table name short enough by itself
    // can still overflow. Example: a 126-character table name gives a 129-character constraint
    // name with the "PK_" prefix.
    if (table.GetPrimaryKey())
    {
        RequireIdentifier(strPrefix,
                          "the primary key's constraint \"" + PrimaryKeyName(table) + "\"",
                          PrimaryKeyName(table));
    }
    for (const FieldInfo& field : table.GetFields())
    {
        RequireIdentifier(strPrefix, "column \"" + field.strColumnName + "\"", field.strColumnName);
    }
    for (const IndexInfo& index : table.GetIndexes())
    {
        // The primary key's name is its derived constraint name, already checked above.
        if (index.bPrimaryKey)
        {
            continue;
        }
        RequireIdentifier(strPrefix, IndexLabel(index), index.strName);
        // Compared without case, so an index named "pk_orders" clashes with the constraint
        // "PK_Orders".
        if (table.GetPrimaryKey() && BEqualsNoCase(index.strName, PrimaryKeyName(table)))
        {
            Fail("table \"%s\": index \"%s\" has the name of the table's primary key constraint",
                 table.GetName().c_str(), index.strName.c_str());
        }
    }
    for (const ForeignKeyInfo& fk : table.GetForeignKeys())
    {
        RequireIdentifier(strPrefix, "foreign key \"" + fk.strName + "\"", fk.strName);
    }
    const std::vector<std::string>& vecProperties = table.GetOptions().vecProperties;
    // Each property is compared with every earlier one, without case. The check is quadratic in
    // the number of properties, and a duplicate is reported with the later spelling.
    for (std::size_t i = 0; i < vecProperties.size(); ++i)
    {
        RequireIdentifier(strPrefix, "table property \"" + vecProperties[i] + "\"",
                          vecProperties[i]);
        for (std::size_t j = 0; j < i; ++j)
        {
            if (BEqualsNoCase(vecProperties[i], vecProperties[j]))
            {
                Fail("table \"%s\": table property \"%s\" is set twice", table.GetName().c_str(),
                     vecProperties[i].c_str());
            }
        }
    }
}

// The smallest row: the fixed-size columns (BIT columns eight to a byte), the
// row's overhead and its NULL bitmap.
void CheckRowSize(const CSchema& table)
{
    const std::size_t cColumns = table.GetFields().size();
    // An empty table is refused before the size sum, which would otherwise count only the
    // overhead.
    if (cColumns == 0)
    {
        Fail("table \"%s\" has no columns; a table needs at least one", table.GetName().c_str());
    }
    if (cColumns > k_cColumnsMax)
    {
        Fail("table \"%s\" has %u columns; a table holds at most 1024", table.GetName().c_str(),
             static_cast<unsigned>(cColumns));
    }
    uint32 cubFixed = 0;
    uint32 cBits = 0;
    for (const FieldInfo& field : table.GetFields())
    {
        const SqlColumnType type = SqlColumnTypeOf(field);
        // BIT columns are counted apart and packed later; variable-size columns add nothing, since
        // their values may be empty.
        cBits += type.bBit ? 1 : 0;
        cubFixed += type.bFixed && !type.bBit ? type.cubFixed : 0;
    }
    // Example: fixed columns of 100 bytes, 10 BIT columns and 12 columns in all give 100 + 2 + 6 +
    // 2 = 110 bytes.
    const uint32 cubRow =
        cubFixed + (cBits + 7) / 8 + k_cubRowOverhead + static_cast<uint32>((cColumns + 7) / 8);
    if (cubRow > k_cubRowMax)
    {
        // The overhead in the message is what remains after the fixed and BIT bytes: the row
        // header plus the NULL bitmap.
        Fail("table \"%s\": a row takes at least %u bytes (its fixed-size columns and %u bytes of "
             "row overhead); a row holds at most 8060",
             table.GetName().c_str(), cubRow, cubRow - cubFixed - (cBits + 7) / 8);
    }
}

void CheckIndexKeys(const CSchema& table)
{
    for (const IndexInfo& index : table.GetIndexes())
    {
        const std::string strLabel = IndexLabel(index);
        // The column count is checked before the sizes, so a key with too many columns is reported
        // for its count.
        if (index.vecKeyFields.size() > k_cKeyColumnsMax)
        {
            Fail("table \"%s\": %s has %u key columns; an index key holds at most 32",
                 table.GetName().c_str(), strLabel.c_str(),
                 static_cast<unsigned>(index.vecKeyFields.size()));
        }
        uint32 cubKey = 0;
        uint32 cBits = 0;
        for (const int iField : index.vecKeyFields)
        {
            const SqlColumnType type = SqlColumnTypeOf(FieldAt(table, iField));
            // A large-object key column is refused whatever its size, since such a type has no
            // index key.
            if (type.bLargeObject)
            {
                Fail("table \"%s\": %s has key column \"%s\" of type %s; a large-object column "
                     "can only be an included column",
                     table.GetName().c_str(), strLabel.c_str(),
                     FieldAt(table, iField).strColumnName.c_str(), type.strType.c_str());
            }
            cBits += type.bBit ? 1 : 0;
            // Variable-size key columns add nothing, so cubKey is a lower bound, which is why the
            // message says "at least".
            cubKey += type.bFixed && !type.bBit ? type.cubFixed : 0;
        }
        // Key bits are packed like row bits. Example: 9 BIT key columns take (9 + 7) / 8 = 2
        // bytes.
        cubKey += (cBits + 7) / 8;
        const uint32 cubMax = index.bClustered ? k_cubClusteredKeyMax : k_cubNonclusteredKeyMax;
        if (cubKey > cubMax)
        {
            Fail("table \"%s\": %s has a key of at least %u bytes; a %s index key holds at most %u",
                 table.GetName().c_str(), strLabel.c_str(), cubKey,
                 index.bClustered ? "clustered" : "nonclustered", cubMax);
        }
    }
}

void CheckNullableColumns(const CSchema& table)
{
    const IndexInfo* pKey = table.GetPrimaryKey();
    for (const ForeignKeyInfo& fk : table.GetForeignKeys())
    {
        // Only a key that sets its column to NULL, on delete or on update, makes that column
        // nullable; other keys need no check.
        if (fk.eOnDelete != k_EForeignKeyActionSetNULL &&
            fk.eOnUpdate != k_EForeignKeyActionSetNULL)
        {
            continue;
        }
        const FieldInfo& field = FieldAt(table, fk.iField);
        // Membership at any position of a composite primary key counts.
        const bool bInKey = pKey && std::find(pKey->vecKeyFields.begin(), pKey->vecKeyFields.end(),
                                              fk.iField) != pKey->vecKeyFields.end();
        if (bInKey || field.bAutoIncrement)
        {
            Fail("table \"%s\": foreign key \"%s\" sets column \"%s\" to NULL, but the column is "
                 "%s, which cannot hold NULL",
                 table.GetName().c_str(), fk.strName.c_str(), field.strColumnName.c_str(),
                 bInKey ? "in the primary key" : "an identity (auto-increment) column");
        }
    }
}

// The full-text key index is the primary key: unique, one column that cannot be
// NULL, of at most 900 bytes. Full-text columns hold text: a binary column would
// need a column naming its document type, which a schema cannot register.
void CheckFullTextIndex(const CSchema& table)
{
    const FullTextIndexInfo* pIndex = table.GetFullTextIndex();
    if (!pIndex)
    {
        return;
    }
    const IndexInfo* pKey = table.GetPrimaryKey();
    // Without a primary key, or with a composite one, there is no single-column unique key for the
    // full-text index to name.
    if (!pKey || pKey->vecKeyFields.size() != 1)
    {
        Fail("table \"%s\": a full-text index needs a primary key of one field",
             table.GetName().c_str());
    }
    // Safe to index [0] only because the check above has refused every other size.
    const FieldInfo& key = FieldAt(table, pKey->vecKeyFields[0]);
    const SqlColumnType keyType = SqlColumnTypeOf(key);
    // A fixed-size key type presumably passes on a cubMax of 0, while a variable type passes only
    // if its largest value fits.
    if (keyType.cubMax > k_cubFullTextKeyMax)
    {
        Fail("table \"%s\": the full-text key index \"%s\" has column \"%s\" of type %s, of up to "
             "%u bytes; a full-text key holds at most 900",
             table.GetName().c_str(), PrimaryKeyName(table).c_str(), key.strColumnName.c_str(),
             keyType.strType.c_str(), keyType.cubMax);
    }
    for (const int iField : pIndex->vecFields)
    {
        const FieldInfo& field = FieldAt(table, iField);
        const SqlColumnType type = SqlColumnTypeOf(field);
        // Binary is tested before the general family test so that it gets its own, more specific
        // message.
        if (type.eFamily == k_ESqlFamilyBinary)
        {
            Fail("table \"%s\": full-text column \"%s\" has binary type %s, which needs a type "
                 "column naming each value's document type; a schema cannot register one",
                 table.GetName().c_str(), field.strColumnName.c_str(), type.strType.c_str());
        }
        if (type.eFamily != k_ESqlFamilyCharacter)
        {
            Fail("table \"%s\": full-text column \"%s\" has type %s; a full-text index takes "
                 "character columns only",
                 table.GetName().c_str(), field.strColumnName.c_str(), type.strType.c_str());
        }
    }
}

// Tables, constraints, procedures and triggers share one namespace per database.
void CheckObjectNames(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog)
{
    // The label of the first object of each name (NameKey).
    std::unordered_map<std::string, std::string> mapLabels;
    // Names clash when their NameKey values are equal. The first object keeps its label, and each
    // later one is reported against it.
    const auto add = [&mapLabels](const std::string& strName, const std::string& strLabel)
    {
        const auto inserted = mapLabels.emplace(NameKey(strName), strLabel);
        if (!inserted.second)
        {
            Fail("%s has the name of %s; tables, constraints, procedures and triggers share "
                 "one namespace in a database",
                 strLabel.c_str(), inserted.first->second.c_str());
        }
    };
    // Tables are added first, so in a clash between a table and a constraint or code object, the
    // other object is the one reported.
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        if (pTable->GetCatalog() == eCatalog)
        {
            add(pTable->GetName(), "table \"" + pTable->GetName() + "\"");
        }
    }
    // A second pass adds each table's constraints. Index names are not added here, since
    // CheckNames checks them within their own table.
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        if (pTable->GetCatalog() != eCatalog)
        {
            continue;
        }
        const std::string strTable = "table \"" + pTable->GetName() + "\"";
        if (pTable->GetPrimaryKey())
        {
            add(PrimaryKeyName(*pTable),
                strTable + ": the primary key constraint \"" + PrimaryKeyName(*pTable) + "\"");
        }
        for (const ForeignKeyInfo& fk : pTable->GetForeignKeys())
        {
            add(fk.strName, strTable + ": foreign key \"" + fk.strName + "\"");
        }
    }
    // User-defined types are left out of this namespace; triggers and procedures are in it.
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        if (object.eCatalog == eCatalog && object.eKind != k_ESqlObjectUDT)
        {
            add(object.strName, ObjectLabel(object));
        }
    }
}

enum ECascadeEvent
{
    k_ECascadeOnDelete,
    k_ECascadeOnUpdate,
};

EForeignKeyAction ActionOn(const ForeignKeyInfo& fk, ECascadeEvent eEvent)
{
    // Any event other than delete selects the update action.
    return eEvent == k_ECascadeOnDelete ? fk.eOnDelete : fk.eOnUpdate;
}

std::string ActionText(const ForeignKeyInfo& fk, ECascadeEvent eEvent)
{
    // Callers use this only when the action is not NO ACTION, so every action other than CASCADE
    // is written as SET NULL.
    return std::string(eEvent == k_ECascadeOnDelete ? "ON DELETE " : "ON UPDATE ") +
           (ActionOn(fk, eEvent) == k_EForeignKeyActionCascade ? "CASCADE" : "SET NULL");
}

// The engine refuses a cascading foreign key (any action but NO ACTION, on delete
// or on update) whose referencing column is an identity column.
void CheckCascadeFromIdentity(const CSchema& table)
{
    for (const ForeignKeyInfo& fk : table.GetForeignKeys())
    {
        const FieldInfo& field = FieldAt(table, fk.iField);
        if (!field.bAutoIncrement)
        {
            continue;
        }
        // Delete is checked before update, so a key that cascades on both is reported for its
        // delete action.
        for (const ECascadeEvent eEvent : {k_ECascadeOnDelete, k_ECascadeOnUpdate})
        {
            if (ActionOn(fk, eEvent) != k_EForeignKeyActionNoAction)
            {
                Fail("table \"%s\": foreign key \"%s\" (%s) has the identity (auto-increment) "
                     "column \"%s\" as its referencing column; the database refuses a cascading "
                     "foreign key on an identity column",
                     table.GetName().c_str(), fk.strName.c_str(), ActionText(fk, eEvent).c_str(),
                     field.strColumnName.c_str());
            }
        }
    }
}

// One cascading foreign key: a change in the referenced table reaches the
// referring one.
struct CascadeEdge
{
    // The referenced table, whose change starts the cascade.
    const CSchema* pFrom;
    // The referring table, the one the cascade reaches.
    const CSchema* pTo;
};

// Follows the edges from pStart; returns the first table reached a second time
// (by a second path, or back at the start), or nullptr.
const CSchema* PFirstTableReachedTwice(const std::vector<CascadeEdge>& vecEdges,
                                       const CSchema* pStart)
{
    // vecReached holds every table entered by an edge. pStart is not in it, so a return to the
    // start is tested separately.
    std::vector<const CSchema*> vecReached;
    std::vector<const CSchema*> vecPending{pStart};
    while (!vecPending.empty())
    {
        const CSchema* pTable = vecPending.back();
        vecPending.pop_back();
        for (const CascadeEdge& edge : vecEdges)
        {
            if (edge.pFrom != pTable)
            {
                continue;
            }
            // Example: with the edges A→B, A→C, B→D and C→D, starting at A, D is reached through
            // one of B or C and then again through the other, so D is returned.
            if (edge.pTo == pStart ||
                std::find(vecReached.begin(), vecReached.end(), edge.pTo) != vecReached.end())
            {
                // Each table is pushed at most once, since a second arrival returns here, so the
                // walk ends.
                return edge.pTo;
            }
            vecReached.push_back(edge.pTo);
            vecPending.push_back(edge.pTo);
        }
    }
    return nullptr;
}

// The table itself and every table from which it is reached.
std::vector<const CSchema*> TablesReaching(const std::vector<CascadeEdge>& vecEdges,
                                           const CSchema* pTable)
{
    // A walk along the edges in reverse; the vector grows while it is scanned by index, and the
    // find keeps each table in it once.
    std::vector<const CSchema*> vecTables{pTable};
    for (std::size_t i = 0; i < vecTables.size(); ++i)
    {
        for (const CascadeEdge& edge : vecEdges)
        {
            if (edge.pTo == vecTables[i] &&
                std::find(vecTables.begin(), vecTables.end(), edge.pFrom) == vecTables.end())
            {
                vecTables.push_back(edge.pFrom);
            }
        }
    }
    return vecTables;
}

// The edges as lists of the tables each table leads to, by the tables' numbers.
std::vector<std::vector<std::size_t>> CascadeArcs(const std::vector<CascadeEdge>& vecEdges)
{
    std::unordered_map<const CSchema*, std::size_t> mapNodes;
    // Tables are numbered in the order they first appear; a table with no cascading key gets no
    // number.
    const auto node = [&mapNodes](const CSchema* pTable)
    { return mapNodes.emplace(pTable, mapNodes.size()).first->second; };
    std::vector<std::pair<std::size_t, std::size_t>> vecArcs;
    for (const CascadeEdge& edge : vecEdges)
    {
        // pFrom is numbered in its own statement, before pTo. Function arguments have no set order
        // of evaluation, so this fixes the numbering.
        const std::size_t iFrom = node(edge.pFrom);
        vecArcs.emplace_back(iFrom, node(edge.pTo));
    }
    // Sized only after every edge has numbered its tables.
    std::vector<std::vector<std::size_t>> vecOut(mapNodes.size());
    for (const auto& arc : vecArcs)
    {
        vecOut[arc.first].push_back(arc.second);
    }
    return vecOut;
}

// The tables no edge leads to, if the edges hold no cycle: a cycle leaves tables
// that a topological order never reaches.
std::optional<std::vector<std::size_t>>
SourcesOfAcyclic(const std::vector<std::vector<std::size_t>>& vecOut)
{
    // In-degree of each table: how many edges lead to it (Kahn's topological order).
    std::vector<std::size_t> vecRemaining(vecOut.size(), 0);
    for (const std::vector<std::size_t>& vecNext : vecOut)
    {
        for (const std::size_t iNext : vecNext)
        {
            ++vecRemaining[iNext];
        }
    }
    std::vector<std::size_t> vecReady;
    for (std::size_t i = 0; i < vecRemaining.size(); ++i)
    {
        if (vecRemaining[i] == 0)
        {
            vecReady.push_back(i);
        }
    }
    // Copied before the loop, which empties vecReady.
    const std::vector<std::size_t> vecSources = vecReady;
    std::size_t cOrdered = 0;
    while (!vecReady.empty())
    {
        const std::size_t i = vecReady.back();
        vecReady.pop_back();
        ++cOrdered;
        for (const std::size_t iNext : vecOut[i])
        {
            if (--vecRemaining[iNext] == 0)
            {
                vecReady.push_back(iNext);
            }
        }
    }
    // A table left unordered lies on a cycle or behind one, since its count never fell to zero.
    if (cOrdered != vecOut.size())
    {
        return std::nullopt;
    }
    return vecSources;
}

// Whether a delete or an update that follows the edges reaches no table twice:
// no cycle, and at most one path from any table to another. Time and memory grow
// with the tables and edges (and the tables each source reaches).
bool BCascadesReachOnce(const std::vector<CascadeEdge>& vecEdges)
{
    const std::vector<std::vector<std::size_t>> vecOut = CascadeArcs(vecEdges);
    const std::optional<std::vector<std::size_t>> sources = SourcesOfAcyclic(vecOut);
    if (!sources)
    {
        return false;
    }
    // Without a cycle, two paths between two tables are two paths from a source.
    const std::size_t k_iNone = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> vecReachedFrom(vecOut.size(), k_iNone);
    std::vector<std::size_t> vecPending;
    for (const std::size_t iSource : *sources)
    {
        // A table's mark is the source whose walk reached it last. Walks from different sources
        // may meet, since they only overwrite one another's marks.
        vecReachedFrom[iSource] = iSource;
        vecPending.assign(1, iSource);
        while (!vecPending.empty())
        {
            const std::size_t i = vecPending.back();
            vecPending.pop_back();
            for (const std::size_t iNext : vecOut[i])
            {
                // A second arrival within the same source's walk is a second path. A source has no
                // incoming edge, so its own mark is never met again.
                if (vecReachedFrom[iNext] == iSource)
                {
                    return false;
                }
                vecReachedFrom[iNext] = iSource;
                vecPending.push_back(iNext);
            }
        }
    }
    return true;
}

// The number of edges after which a delete or an update first reaches a table
// twice (an edge never repairs what an earlier one broke), or 0.
std::size_t CEdgesUntilReachedTwice(const std::vector<CascadeEdge>& vecEdges)
{
    // The whole list is tested first, so the common case costs one pass.
    if (BCascadesReachOnce(vecEdges))
    {
        return 0;
    }
    // Binary search with the invariant that a prefix of cGood edges reaches once and one of cBad
    // does not. It holds because adding edges never removes a cycle or a second path. Example:
    // with 10 edges and the 7th the first bad one, the prefixes tested are 5 (good), 7 (bad) and 6
    // (good), giving 7.
    std::size_t cGood = 0;
    std::size_t cBad = vecEdges.size();
    while (cBad - cGood > 1)
    {
        const std::size_t cMiddle = cGood + (cBad - cGood) / 2;
        const std::vector<CascadeEdge> vecPrefix(
            vecEdges.begin(), vecEdges.begin() + static_cast<std::ptrdiff_t>(cMiddle));
        (BCascadesReachOnce(vecPrefix) ? cGood : cBad) = cMiddle;
    }
    // The edge that breaks the rule is at index cBad - 1.
    return cBad;
}

// The engine refuses the foreign key that would make a delete or an update
// cascade around a cycle or reach a table by two paths. The keys are added in the
// script's order, so the first one that does so is the one refused.
void CheckCascadePaths(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog, ECascadeEvent eEvent)
{
    std::vector<CascadeEdge> vecEdges;
    // Kept in step with vecEdges: edge i comes from key i, so the offending key is found by the
    // same index.
    std::vector<std::pair<const CSchema*, const ForeignKeyInfo*>> vecKeys;
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        if (pTable->GetCatalog() != eCatalog)
        {
            continue;
        }
        for (const ForeignKeyInfo& fk : pTable->GetForeignKeys())
        {
            if (ActionOn(fk, eEvent) != k_EForeignKeyActionNoAction)
            {
                // CheckSchemaRules checks foreign-key references before cascades, so this lookup
                // finds the table.
                vecEdges.push_back(
                    {schemaFull.FindTable(eCatalog, fk.strReferencedTable), pTable.get()});
                vecKeys.emplace_back(pTable.get(), &fk);
            }
        }
    }
    const std::size_t cEdges = CEdgesUntilReachedTwice(vecEdges);
    if (cEdges == 0)
    {
        return;
    }
    // Only the edges up to and including the offending key stay, so the search below sees the
    // graph as the engine has it when it refuses that key.
    vecEdges.resize(cEdges);
    const CSchema* pTable = vecKeys[cEdges - 1].first;
    const ForeignKeyInfo& fk = *vecKeys[cEdges - 1].second;
    // A second path or a cycle made by the key starts at a table from which its
    // referenced table is reached.
    for (const CSchema* pStart : TablesReaching(vecEdges, vecEdges.back().pFrom))
    {
        const CSchema* pTwice = PFirstTableReachedTwice(vecEdges, pStart);
        if (!pTwice)
        {
            continue;
        }
        const std::string strAction = ActionText(fk, eEvent);
        // A start reached again means the new edge closed a cycle through it; any other repeated
        // table is a second path.
        if (pTwice == pStart)
        {
            Fail("table \"%s\": foreign key \"%s\" (%s) closes a cascade cycle through "
                 "table \"%s\"; the database refuses cascade cycles",
                 pTable->GetName().c_str(), fk.strName.c_str(), strAction.c_str(),
                 pTwice->GetName().c_str());
        }
        Fail("table \"%s\": foreign key \"%s\" (%s) makes a second cascade path from table "
             "\"%s\" to table \"%s\"; the database refuses multiple cascade paths",
             pTable->GetName().c_str(), fk.strName.c_str(), strAction.c_str(),
             pStart->GetName().c_str(), pTwice->GetName().c_str());
    }
}

// A table takes one INSTEAD OF trigger per event; an INSTEAD OF DELETE or UPDATE
// trigger cannot stand on a table whose foreign key cascades that event.
void CheckInsteadOfTrigger(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    const std::vector<SqlObjectInfo>& vecObjects = schemaFull.GetSqlObjects();
    // UPDATE triggers take part in the duplicate test as well as DELETE ones; INSERT triggers take
    // part only in it.
    const bool bInsteadOf = object.eKind == k_ESqlObjectTrigger &&
                            (object.eTriggerType == k_ETriggerType_InsteadOf_Insert ||
                             object.eTriggerType == k_ETriggerType_InsteadOf_Update ||
                             object.eTriggerType == k_ETriggerType_InsteadOf_Delete);
    // Walks the objects before this one, so of two duplicates the later one is reported, naming
    // the earlier. object must be an element of vecObjects, or the loop never meets it.
    for (const SqlObjectInfo* pOther = vecObjects.data(); bInsteadOf && pOther != &object; ++pOther)
    {
        // Same catalog, same event and the same table without case.
        if (pOther->eKind == k_ESqlObjectTrigger && pOther->eCatalog == object.eCatalog &&
            pOther->eTriggerType == object.eTriggerType &&
            BEqualsNoCase(pOther->strTable, object.strTable))
        {
            Fail("%s: the table already has INSTEAD OF trigger \"%s\" for that event; a table "
                 "takes one INSTEAD OF trigger per event",
                 ObjectLabel(object).c_str(), pOther->strName.c_str());
        }
    }
    // INSTEAD OF INSERT is not affected by a cascade, so only DELETE and UPDATE triggers go on.
    if (object.eKind != k_ESqlObjectTrigger ||
        (object.eTriggerType != k_ETriggerType_InsteadOf_Delete &&
         object.eTriggerType != k_ETriggerType_InsteadOf_Update))
    {
        return;
    }
    const ECascadeEvent eEvent = object.eTriggerType == k_ETriggerType_InsteadOf_Delete
                                     ? k_ECascadeOnDelete
                                     : k_ECascadeOnUpdate;
    // The table exists, since CheckSchemaRules runs CheckTrigger on every object first.
    const CSchema& table = *schemaFull.FindTable(object.eCatalog, object.strTable);
    for (const ForeignKeyInfo& fk : table.GetForeignKeys())
    {
        // These are this table's own keys, on which it is the referring table.
        if (ActionOn(fk, eEvent) != k_EForeignKeyActionNoAction)
        {
            Fail("%s: an INSTEAD OF %s trigger cannot stand on a table whose foreign key \"%s\" "
                 "has %s",
                 ObjectLabel(object).c_str(), eEvent == k_ECascadeOnDelete ? "DELETE" : "UPDATE",
                 fk.strName.c_str(), ActionText(fk, eEvent).c_str());
        }
    }
}

void CheckCodeObject(const SqlObjectInfo& object)
{
    const std::string strLabel = ObjectLabel(object);
    RequireIdentifier("", strLabel, object.strName);
    // The message differs by kind: a user-defined type needs a definition, and other code objects
    // need a statement.
    if (BBodyEmpty(object.strText))
    {
        Fail("%s: its text holds no %s", strLabel.c_str(),
             object.eKind == k_ESqlObjectUDT ? "type definition (FROM a base type or AS TABLE)"
                                             : "statement");
    }
    // The if-initializer treats 0 as no separator; any other result is the line that holds one.
    if (const int iLine = IBatchSeparatorLine(object.strText))
    {
        Fail("%s: line %d of its text is a batch separator (GO), at which a client would end "
             "the batch",
             strLabel.c_str(), iLine);
    }
}

} // namespace

void CheckSchemaRules(const CSchemaFull& schemaFull)
{
    // These reference checks come first: later checks look tables up without testing the result.
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        CheckTrigger(schemaFull, object);
    }
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        CheckForeignKeyReferences(schemaFull, *pTable);
    }
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        // Per-table checks that need no other table.
        CheckNames(*pTable);
        CheckRowSize(*pTable);
        CheckIndexKeys(*pTable);
        CheckNullableColumns(*pTable);
        CheckCascadeFromIdentity(*pTable);
        CheckFullTextIndex(*pTable);
    }
    for (const FullTextCatalogInfo& catalog : schemaFull.GetFullTextCatalogs())
    {
        // Catalog names are checked for length only.
        RequireIdentifier("", "full-text catalog \"" + catalog.strName + "\"", catalog.strName);
    }
    // Each catalog from Main through PaymentData is walked by its int value, since object names
    // and cascades are per database.
    for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData; ++iCatalog)
    {
        const ESchemaCatalog eCatalog = static_cast<ESchemaCatalog>(iCatalog);
        CheckObjectNames(schemaFull, eCatalog);
        // Delete and update cascades are separate graphs, since a key may cascade on only one
        // event.
        CheckCascadePaths(schemaFull, eCatalog, k_ECascadeOnDelete);
        CheckCascadePaths(schemaFull, eCatalog, k_ECascadeOnUpdate);
    }
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        // Runs after every table and trigger reference has been checked, since
        // CheckInsteadOfTrigger dereferences its table lookup.
        CheckInsteadOfTrigger(schemaFull, object);
        CheckCodeObject(object);
    }
}

} // namespace VEDOV
