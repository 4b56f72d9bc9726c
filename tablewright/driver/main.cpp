// Tablewright: compiles one schema file into a generated C++ header and source.
#include "driver/compile_context.h"

#include <cstdio>
#include <new>

namespace
{

// 0 compiled, 1 failed.
int CompileSchema(CompileContext& context, char** argv)
{
    if (!context.CheckArguments(argv[1], argv[2], argv[3]))
        return 1;
    if (!context.Init(argv[0], argv[2], argv[3]))
        return 1;
    if (context.Run(argv[1]))
        return 0;
    // Without outputs the next build runs the compiler again.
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

    CompileContext context;
    try
    {
        return CompileSchema(context, argv);
    }
    catch (const std::bad_alloc&)
    {
        context.ReportProgram("error TW0083: Out of memory.\n");
        context.AbandonRun();
        return 1;
    }
}
