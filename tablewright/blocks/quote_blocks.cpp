// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleBeginQuoteClass(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleBeginQuoteClass");
    return false;
}

bool CompileContext::HandleBeginQuoteClassSource(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleBeginQuoteClassSource");
    return false;
}

bool CompileContext::HandleBeginQuoteHeader(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleBeginQuoteHeader");
    return false;
}
