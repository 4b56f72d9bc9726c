// Full-text search: catalogs and the switch register with the whole schema set at
// the place they are read; a full-text index belongs to the current table.
#include "driver/compile_context.h"
#include "keys/key_text.h"
#include "tables/naming_rules.h"
#include "text/ascii.h"
#include "text/format.h"

// The catalog is written as given, without the schema kind's prefix.
bool CompileContext::HandleFtsCatalog(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!IsSchemaCatalog(params[0]))
    {
        ReportAt("error TW0062: FTS Catalog definition has invalid schema catalog \"%s\"\n",
                 params[0].c_str());
        return false;
    }
    m_initLines.AddFormat("schemaFull.AddFullTextCatalog( %s, \"%s\", %s );", params[0].c_str(),
                          params[1].c_str(), params[2].c_str());
    return true;
}

bool CompileContext::HandleEnableFts(const ParamList* pParams)
{
    m_initLines.AddFormat("schemaFull.EnableFTS( %s );", (*pParams)[0].c_str());
    return true;
}

// The fields are passed through without being looked up.
bool CompileContext::HandleFullTextIndex(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    m_tableInitLines.AddFormat("pSchema->AddFullTextIndex( &schemaFull, \"%s\", \"%s\" );",
                               params[0].c_str(), JoinFields(params, 1).c_str());
    return true;
}
