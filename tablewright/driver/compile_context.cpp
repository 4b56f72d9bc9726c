/*
 * Writes a run's messages and its decision line. ReportAt prefixes the native path of the file
 * being read and the current line, while ReportProgram prefixes the program name. Both hand the
 * text to the observer when one is set, or else print it to the message stream and flush at once.
 * In a context compiling ahead, both only note that a message arose.
 */
#include "driver/compile_context.h"
#include "driver/read_ahead.h"
#include "platform/platform.h"
#include "reader/read_observer.h"
#include "text/format.h"

#include <cinttypes>
#include <cstdarg>
#include <string>

CompileContext::CompileContext() = default;

CompileContext::~CompileContext() = default;

void CompileContext::SetStreams(FILE* pfMessages, FILE* pfDecision)
{
    m_pfMessages = pfMessages;
    m_pfDecision = pfDecision;
}

void CompileContext::ReportAt(const char* pszFormat, ...)
{
    // The text is dropped here; the notes record only that some message arose.
    if (m_pAheadNotes)
    {
        m_pAheadNotes->bMessage = true;
        return;
    }
    const std::string strFile = platform::NativePath(m_pszCurrentFile ? m_pszCurrentFile : "");
    if (m_pObserver)
    {
        va_list args;
        va_start(args, pszFormat);
        m_pObserver->OnMessage(strFile.c_str(), ObservedLine(m_nLine), FormatV(pszFormat, args));
        va_end(args);
        return;
    }
    // The line is 64-bit and printed in full here, while the observer gets it capped by
    // ObservedLine.
    std::fprintf(m_pfMessages, "%s(%" PRId64 "): ", strFile.c_str(), m_nLine);
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(m_pfMessages, pszFormat, args);
    va_end(args);
    std::fflush(m_pfMessages);
}

void CompileContext::ReportProgram(const char* pszFormat, ...)
{
    if (m_pAheadNotes)
    {
        m_pAheadNotes->bMessage = true;
        return;
    }
    if (m_pObserver)
    {
        va_list args;
        va_start(args, pszFormat);
        m_pObserver->OnMessage(nullptr, 0, FormatV(pszFormat, args));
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
