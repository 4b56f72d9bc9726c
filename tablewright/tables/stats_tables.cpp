// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleStartTableStats(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleStartTableStats");
    return false;
}

bool CompileContext::HandleStatField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleStatField");
    return false;
}

bool CompileContext::EmitStatsTable()
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "EmitStatsTable");
    return false;
}
