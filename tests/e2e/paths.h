// The built compiler and the golden cases, as absolute paths.
#pragma once

#include <filesystem>
#include <string>

inline const std::string& CompilerPath()
{
    static const std::string s_strPath = std::filesystem::absolute(TABLEWRIGHT_PATH).string();
    return s_strPath;
}

inline const std::filesystem::path& GoldenDir()
{
    static const std::filesystem::path s_path = std::filesystem::absolute(GOLDEN_DIR);
    return s_path;
}
