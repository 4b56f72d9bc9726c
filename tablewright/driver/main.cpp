// Tablewright: compiles one schema file into a generated C++ header and source.
#include "driver/compile_context.h"
#include "platform/platform.h"

#include <cstdio>
#include <new>
#include <string>

namespace
{

// 0 compiled, 1 failed.
int CompileSchema(CompileContext& context, const char* pszProgramPath, const char* pszInputPath,
                  const char* pszCppPath, const char* pszHeaderPath)
{
    if (!context.CheckArguments(pszInputPath, pszCppPath, pszHeaderPath))
        return 1;
    if (context.Init(pszProgramPath, pszCppPath, pszHeaderPath) && context.Run(pszInputPath))
        return 0;
    // Without outputs the next build runs the compiler again. A run that failed
    // before it took the outputs over deletes nothing.
    context.DeleteOutputs();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "Usage:\n");
        std::fprintf(stderr, "\tTablewright <input_file> <output.cpp> <output.h>\n");
        std::fprintf(stderr, "\n");
        return 1;
    }

    // The three paths in the compiler's own form, so that folders are told apart
    // the same way on every platform.
    const std::string strInputPath = platform::ToolPath(argv[1]);
    const std::string strCppPath = platform::ToolPath(argv[2]);
    const std::string strHeaderPath = platform::ToolPath(argv[3]);

    CompileContext context;
    try
    {
        return CompileSchema(context, argv[0], strInputPath.c_str(), strCppPath.c_str(),
                             strHeaderPath.c_str());
    }
    catch (const std::bad_alloc&)
    {
        context.ReportProgram("error TW0083: Out of memory.\n");
        context.AbandonRun();
        return 1;
    }
}
