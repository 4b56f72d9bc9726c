// The element records of the context's lists.
#pragma once

#include "tables/column_kinds.h"

#include <string>
#include <vector>

// One finished table, in the order of appending.
struct TableEntry
{
    std::string strName;          // name in "CSch<name>" or "<name>_t"
    bool bStats = false;          // listed among the statistics tables
    bool bHasRecordClass = false; // a record class; otherwise a statistics struct
};

// One column of the table being declared.
struct ColumnDef
{
    std::string strMaxLength;    // maximum length of a variable-length column
    int eKind = 0;               // EColumnKind
    bool bInBaseTable = true;    // statistics tables: appears in the base table
    std::string strFieldName;    // record member m_<name>, constant k_iField_<name>
    std::string strColumnName;   // SQL column name
    std::string strTypeName;     // member type of scalar and statistics columns
    std::string strFixedSize;    // array size of fixed string and binary columns
    std::string strComment;      // trailing comment after the member declaration
    std::string strAggregation;  // statistics columns only
    std::string strAccumulation; // statistics columns only
    std::string strParse;        // statistics columns only
};

// One declared key or index, kept for the whole run.
struct IndexStatic
{
    std::string strIdVar; // "m_n<index>ID" or "m_nPrimaryKeyID"
    std::string strTable; // table name at the time of declaration
    std::string strIndex; // index name as written; empty for a primary key
    bool bPrimaryKey = false;
};

// One open directive call on the reader's call stack.
struct DirectiveCall
{
    // The parameters read so far are the first cParams; while the list is read
    // the strings after them are storage kept from earlier calls.
    std::vector<std::string> vecParams;
    size_t cParams = 0;
    bool bListOpen = false; // from its '(' to its ')'
    std::string strName;    // the directive that opened the call, kept for an observer
};
