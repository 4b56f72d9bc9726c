// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleForeignKeyConstraint(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleForeignKeyConstraint");
    return false;
}

bool CompileContext::HandleAutoIncrementField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleAutoIncrementField");
    return false;
}

bool CompileContext::HandleLegacyGameKeyTable(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleLegacyGameKeyTable");
    return false;
}
