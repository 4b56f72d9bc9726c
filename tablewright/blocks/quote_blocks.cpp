// Quote blocks: hand-written text for the generated files. The reader captures a
// block's lines into its buffer; the next record class writes and empties it.
#include "driver/compile_context.h"

namespace
{

// Switches the reader into the capture state. The end-line test starts at the end
// of the buffer: text of an earlier block that no record class has taken yet ends
// with a newline and is never part of the new block's first line, so a block
// whose first line is its end line is closed by it.
void BeginQuoteBlock(CompileContext& context, int eState, const std::string& strBuffer,
                     const char* pszDirective)
{
    context.m_eReadState = eState;
    context.m_iBlockLineStart = strBuffer.size();
    context.m_pszBlockDirective = pszDirective;
    context.m_nBlockLine = context.m_nLine;
}

} // namespace

bool CompileContext::HandleBeginQuoteClass(const ParamList*)
{
    BeginQuoteBlock(*this, k_EReadQuoteClass, m_strQuoteClass, "BEGIN_QUOTE_CLASS");
    return true;
}

bool CompileContext::HandleBeginQuoteClassSource(const ParamList*)
{
    BeginQuoteBlock(*this, k_EReadQuoteClassSource, m_strQuoteClassSource,
                    "BEGIN_QUOTE_CLASS_SOURCE");
    return true;
}

bool CompileContext::HandleBeginQuoteHeader(const ParamList*)
{
    BeginQuoteBlock(*this, k_EReadQuoteHeader, m_strQuoteHeader, "BEGIN_QUOTE_HEADER");
    return true;
}
