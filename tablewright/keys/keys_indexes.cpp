// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandlePrimaryKeyClustered(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandlePrimaryKeyClustered");
    return false;
}

bool CompileContext::HandlePrimaryKey(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandlePrimaryKey");
    return false;
}

bool CompileContext::HandlePrimaryKeys(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandlePrimaryKeys");
    return false;
}

bool CompileContext::HandleUniqueField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleUniqueField");
    return false;
}

bool CompileContext::HandleUniqueFields(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleUniqueFields");
    return false;
}

bool CompileContext::HandleIndexField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleIndexField");
    return false;
}

bool CompileContext::HandleIndexFields(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleIndexFields");
    return false;
}

bool CompileContext::HandleIndexIncludes(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleIndexIncludes");
    return false;
}

bool CompileContext::HandleClusteredIndexField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleClusteredIndexField");
    return false;
}

bool CompileContext::HandleClusteredIndexFields(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleClusteredIndexFields");
    return false;
}

bool CompileContext::HandleCompressIndex(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleCompressIndex");
    return false;
}

bool CompileContext::HandlePrimaryKeysClustered(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandlePrimaryKeysClustered");
    return false;
}
