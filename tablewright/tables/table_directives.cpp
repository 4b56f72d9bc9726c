// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleStartTable(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleStartTable");
    return false;
}

bool CompileContext::HandleStartSchema(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleStartSchema");
    return false;
}

bool CompileContext::BeginTable(std::vector<std::string>&, const std::string&, const std::string&)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "BeginTable");
    return false;
}
