#include "driver/compile_context.h"
#include "platform/platform.h"
#include "reader/read_observer.h"

#include <cstdarg>
#include <string>

namespace
{

std::string FormatToString(const char* pszFormat, va_list args)
{
    va_list argsCopy;
    va_copy(argsCopy, args);
    const int cch = std::vsnprintf(nullptr, 0, pszFormat, argsCopy);
    va_end(argsCopy);
    std::string str(cch > 0 ? static_cast<size_t>(cch) : 0, '\0');
    if (cch > 0)
        std::vsnprintf(str.data(), str.size() + 1, pszFormat, args);
    return str;
}

} // namespace

CompileContext::CompileContext() = default;

CompileContext::~CompileContext() = default;

void CompileContext::SetStreams(FILE* pfMessages, FILE* pfDecision)
{
    m_pfMessages = pfMessages;
    m_pfDecision = pfDecision;
}

void CompileContext::ReportAt(const char* pszFormat, ...)
{
    const std::string strFile = platform::NativePath(m_pszCurrentFile ? m_pszCurrentFile : "");
    if (m_pObserver)
    {
        va_list args;
        va_start(args, pszFormat);
        m_pObserver->OnMessage(strFile.c_str(), m_nLine, FormatToString(pszFormat, args));
        va_end(args);
        return;
    }
    std::fprintf(m_pfMessages, "%s(%d): ", strFile.c_str(), m_nLine);
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(m_pfMessages, pszFormat, args);
    va_end(args);
    std::fflush(m_pfMessages);
}

void CompileContext::ReportProgram(const char* pszFormat, ...)
{
    if (m_pObserver)
    {
        va_list args;
        va_start(args, pszFormat);
        m_pObserver->OnMessage(nullptr, 0, FormatToString(pszFormat, args));
        va_end(args);
        return;
    }
    std::fprintf(m_pfMessages, "%s: ", k_pszProgramName);
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(m_pfMessages, pszFormat, args);
    va_end(args);
    std::fflush(m_pfMessages);
}

void CompileContext::PrintDecision(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(m_pfDecision, pszFormat, args);
    va_end(args);
    std::fflush(m_pfDecision);
}
