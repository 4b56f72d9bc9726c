// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleIncludeSchema(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleIncludeSchema");
    return false;
}
