// Tablewright: compiles one schema file into a generated C++ header and source.
#include "driver/compile_context.h"
#include "platform/platform.h"

#include <cstdio>
#include <string>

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
    if (!context.Init(argv[0], strCppPath.c_str(), strHeaderPath.c_str()))
        return 1;
    if (context.Run(strInputPath.c_str()))
        return 0;
    // Without outputs the next build runs the compiler again.
    context.DeleteOutputs();
    return 1;
}
