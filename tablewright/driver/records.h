// The element records of the context's lists.
#pragma once

#include "tables/column_kinds.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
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

    // Back to a default-made record, its strings keeping their storage. Keep it
    // in step with the members above.
    void Clear()
    {
        for (std::string* pstr :
             {&strMaxLength, &strFieldName, &strColumnName, &strTypeName, &strFixedSize,
              &strComment, &strAggregation, &strAccumulation, &strParse})
            pstr->clear();
        eKind = 0;
        bInBaseTable = true;
    }
};

// The columns of the table being declared. Clearing keeps the records and their
// strings, so the next table's columns are written into storage already there
// instead of being allocated and freed table by table.
class ColumnList
{
public:
    ColumnList() = default;
    ColumnList(const ColumnList& other) { *this = other; }
    ColumnList& operator=(const ColumnList& other)
    {
        if (this != &other)
            Assign(other.begin(), other.end());
        return *this;
    }
    ColumnList& operator=(const std::vector<ColumnDef>& vecColumns)
    {
        Assign(vecColumns.data(), vecColumns.data() + vecColumns.size());
        return *this;
    }

    // A blank record at the end, reusing a kept one when there is one.
    ColumnDef& emplace_back()
    {
        if (m_cColumns == m_vecRecords.size())
        {
            ++m_cColumns;
            return m_vecRecords.emplace_back();
        }
        ColumnDef& column = m_vecRecords[m_cColumns++];
        column.Clear();
        return column;
    }
    void push_back(const ColumnDef& column)
    {
        if (m_cColumns == m_vecRecords.size())
            m_vecRecords.push_back(column);
        else
            m_vecRecords[m_cColumns] = column;
        ++m_cColumns;
    }
    void resize(size_t cColumns)
    {
        while (m_cColumns < cColumns)
            emplace_back();
        m_cColumns = cColumns;
    }
    void clear() { m_cColumns = 0; }

    size_t size() const { return m_cColumns; }
    bool empty() const { return m_cColumns == 0; }
    ColumnDef& back() { return m_vecRecords[m_cColumns - 1]; }
    const ColumnDef& back() const { return m_vecRecords[m_cColumns - 1]; }
    ColumnDef& operator[](size_t i) { return m_vecRecords[i]; }
    const ColumnDef& operator[](size_t i) const { return m_vecRecords[i]; }
    ColumnDef* begin() { return m_vecRecords.data(); }
    ColumnDef* end() { return m_vecRecords.data() + m_cColumns; }
    const ColumnDef* begin() const { return m_vecRecords.data(); }
    const ColumnDef* end() const { return m_vecRecords.data() + m_cColumns; }

    std::vector<ColumnDef> ToVector() const { return std::vector<ColumnDef>(begin(), end()); }

private:
    void Assign(const ColumnDef* pFirst, const ColumnDef* pEnd)
    {
        clear();
        for (; pFirst != pEnd; ++pFirst)
            push_back(*pFirst);
    }

    std::vector<ColumnDef> m_vecRecords; // the columns first, then kept records
    size_t m_cColumns = 0;
};

// One declared key or index, kept for the whole run. A run declares tens of
// thousands, so the record only points at its three names, which lie one after
// another in memory the record's owner keeps.
class IndexStatic
{
public:
    IndexStatic(const char* pchNames, uint32_t cchTable, uint32_t cchIdVar, uint32_t cchIndex,
                bool bPrimaryKey)
        : m_pchNames(pchNames), m_cchTable(cchTable), m_cchIdVar(cchIdVar), m_cchIndex(cchIndex),
          m_bPrimaryKey(bPrimaryKey)
    {
    }

    // The table's name at the time of declaration.
    std::string_view Table() const { return {m_pchNames, m_cchTable}; }
    // "m_n<index>ID" or "m_nPrimaryKeyID".
    std::string_view IdVar() const { return {m_pchNames + m_cchTable, m_cchIdVar}; }
    // The index name as written; empty for a primary key.
    std::string_view Index() const { return {m_pchNames + m_cchTable + m_cchIdVar, m_cchIndex}; }
    bool IsPrimaryKey() const { return m_bPrimaryKey; }

private:
    const char* m_pchNames;
    uint32_t m_cchTable;
    uint32_t m_cchIdVar;
    uint32_t m_cchIndex;
    bool m_bPrimaryKey;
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

// The open directive calls, innermost at the back. A finished call keeps its
// storage in place for the next call opened at its depth, so opening and
// closing a call moves no strings. The calls live in a deque: a call opened
// while an outer one's handler runs (an included file's) never moves the outer
// call's parameters, and each call's address stays good.
class CallStack
{
public:
    // A call at the new innermost depth, with no parameters and its list closed.
    DirectiveCall& push_back()
    {
        if (m_cCalls == m_dequeCalls.size())
            m_dequeCalls.emplace_back();
        DirectiveCall& call = m_dequeCalls[m_cCalls++];
        call.cParams = 0;
        call.bListOpen = false;
        m_pBack = &call;
        return call;
    }
    void pop_back() { SetSize(m_cCalls - 1); }
    // Drops the innermost calls down to cCalls; the count never grows here.
    void Truncate(size_t cCalls)
    {
        if (cCalls < m_cCalls)
            SetSize(cCalls);
    }
    // Drops every call and gives back the storage kept for later ones.
    void Release()
    {
        std::deque<DirectiveCall>().swap(m_dequeCalls);
        SetSize(0);
    }

    size_t size() const { return m_cCalls; }
    bool empty() const { return m_cCalls == 0; }
    DirectiveCall& back() { return *m_pBack; }
    const DirectiveCall& back() const { return *m_pBack; }

private:
    void SetSize(size_t cCalls)
    {
        m_cCalls = cCalls;
        m_pBack = cCalls ? &m_dequeCalls[cCalls - 1] : nullptr;
    }

    std::deque<DirectiveCall> m_dequeCalls; // the open calls by depth, then kept ones
    size_t m_cCalls = 0;
    DirectiveCall* m_pBack = nullptr; // the innermost open call
};
