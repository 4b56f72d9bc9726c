#include "driver/compile_context.h"
#include "platform/platform.h"

#include <cstdarg>

CompileContext::CompileContext() = default;

CompileContext::~CompileContext() = default;

void CompileContext::SetStreams(FILE* pfMessages, FILE* pfDecision)
{
    m_pfMessages = pfMessages;
    m_pfDecision = pfDecision;
}

void CompileContext::ReportAt(const char* pszFormat, ...)
{
    std::fprintf(m_pfMessages,
                 "%s(%d): ", platform::NativePath(m_pszCurrentFile ? m_pszCurrentFile : "").c_str(),
                 m_nLine);
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(m_pfMessages, pszFormat, args);
    va_end(args);
    std::fflush(m_pfMessages);
}

void CompileContext::ReportProgram(const char* pszFormat, ...)
{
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
