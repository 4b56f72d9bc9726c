// Compiles arbitrary bytes as a schema. The working folder also holds files the
// input can include: one that includes the input back (a cycle through another
// file) and the seed schemas, so inclusion paths are reached too.
#include "driver/compile_context.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& strText)
{
    std::ofstream out(path, std::ios::binary);
    out << strText;
}

// Creates the working folder once per process and makes it the current one.
FILE* PrepareOnce()
{
    static FILE* s_pfNull = nullptr;
    if (s_pfNull)
        return s_pfNull;
    const fs::path dir = fs::temp_directory_path() / ("tw-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    WriteFile("back.sch", "INCLUDE_SCHEMA(schema.sch)\n");
    WriteFile("table.sch", "START_TABLE(k_ESchemaCatalogMain,T,TABLE_PROP_NORMAL)\n"
                           "INT_FIELD(ID,ID,uint32)\n"
                           "PRIMARY_KEY_CLUSTERED(100,ID)\n");
    WriteFile("body.sch", "BEGIN_PROCEDURE(k_ESchemaCatalogMain,sp)\nSELECT 1\n");
    s_pfNull = std::fopen("/dev/null", "w");
    return s_pfNull;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cbData)
{
    FILE* pfNull = PrepareOnce();
    WriteFile("schema.sch", std::string(reinterpret_cast<const char*>(pData), cbData));
    {
        CompileContext context;
        context.SetStreams(pfNull, pfNull);
        if (context.CheckArguments("schema.sch", "out.cpp", "out.h") &&
            context.Init("schema.sch", "out.cpp", "out.h") && !context.Run("schema.sch"))
            context.DeleteOutputs();
    }
    std::error_code ec;
    fs::remove("out.cpp", ec);
    fs::remove("out.h", ec);
    return 0;
}
