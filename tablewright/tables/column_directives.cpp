// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleBinField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleBinField");
    return false;
}

bool CompileContext::HandleIntField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleIntField");
    return false;
}

bool CompileContext::HandleStrField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleStrField");
    return false;
}

bool CompileContext::HandleByteField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleByteField");
    return false;
}

bool CompileContext::HandleVarByteField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleVarByteField");
    return false;
}

bool CompileContext::HandleVarCharField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleVarCharField");
    return false;
}

bool CompileContext::HandleNVarCharField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleNVarCharField");
    return false;
}

bool CompileContext::HandleRowVersionField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleRowVersionField");
    return false;
}

bool CompileContext::HandleTextField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleTextField");
    return false;
}

bool CompileContext::HandleImageField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleImageField");
    return false;
}

bool CompileContext::HandleVariantField(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleVariantField");
    return false;
}
