// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleFtsCatalog(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleFtsCatalog");
    return false;
}

bool CompileContext::HandleEnableFts(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleEnableFts");
    return false;
}

bool CompileContext::HandleFullTextIndex(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleFullTextIndex");
    return false;
}
