// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleBeginTriggerInsteadOf(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleBeginTriggerInsteadOf");
    return false;
}

bool CompileContext::HandleBeginTriggerAfter(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleBeginTriggerAfter");
    return false;
}

bool CompileContext::HandleEndTrigger(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleEndTrigger");
    return false;
}

bool CompileContext::HandleBeginProcedure(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleBeginProcedure");
    return false;
}

bool CompileContext::HandleEndProcedure(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleEndProcedure");
    return false;
}

bool CompileContext::HandleBeginUdt(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleBeginUdt");
    return false;
}

bool CompileContext::HandleEndUdt(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleEndUdt");
    return false;
}
