// Stand-ins for the run-time schema library that the generated source calls: just
// enough to compile a schema without tables, recording the SQL text registered.
#pragma once

#include <string>
#include <vector>

enum ESchemaCatalog
{
    k_ESchemaCatalogMain,
    k_ESchemaCatalogLog,
};

enum ETriggerType
{
    k_ETriggerType_After_Insert,
    k_ETriggerType_After_Update,
    k_ETriggerType_After_Delete,
    k_ETriggerType_InsteadOf_Insert,
    k_ETriggerType_InsteadOf_Update,
    k_ETriggerType_InsteadOf_Delete,
};

class CTableRecordInfo;

// One registered body: the object's name and the text handed over.
struct RegisteredBody
{
    std::string strName;
    std::string strText;
};

class CSchemaFull
{
public:
    void AddTrigger(ESchemaCatalog, const char*, const char* pszName, ETriggerType,
                    const char* pszText)
    {
        m_vecBodies.push_back({pszName, pszText});
    }
    void AddProcedure(ESchemaCatalog, const char* pszName, const char* pszText)
    {
        m_vecBodies.push_back({pszName, pszText});
    }
    void AddUDT(ESchemaCatalog, const char* pszName, const char* pszText)
    {
        m_vecBodies.push_back({pszName, pszText});
    }
    void FinishInit() { m_bFinished = true; }

    std::vector<RegisteredBody> m_vecBodies;
    bool m_bFinished = false;
};
