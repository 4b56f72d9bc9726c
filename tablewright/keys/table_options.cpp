// Not built yet: every handler here fails loudly with an internal error.
#include "driver/compile_context.h"

bool CompileContext::HandleTimePartitionColumn(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleTimePartitionColumn");
    return false;
}

bool CompileContext::HandleOwningApplication(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleOwningApplication");
    return false;
}

bool CompileContext::HandleTableProperty(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleTableProperty");
    return false;
}

bool CompileContext::HandleWipeTableBetweenTests(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleWipeTableBetweenTests");
    return false;
}

bool CompileContext::HandleAllowWipeTableInProduction(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleAllowWipeTableInProduction");
    return false;
}

bool CompileContext::HandleIgnoreTables(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandleIgnoreTables");
    return false;
}

bool CompileContext::HandlePrepopulatedTable(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandlePrepopulatedTable");
    return false;
}

bool CompileContext::HandlePartitionInterval(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandlePartitionInterval");
    return false;
}

bool CompileContext::HandlePartitionView(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandlePartitionView");
    return false;
}

bool CompileContext::HandlePartitionKeep(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n", "HandlePartitionKeep");
    return false;
}

bool CompileContext::HandleMemcacheSchemaNumber(const ParamList*)
{
    ReportProgram("error TW0099: Internal error: %s is not built yet\n",
                  "HandleMemcacheSchemaNumber");
    return false;
}
