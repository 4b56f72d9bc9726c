#include "driver/initializer_spill.h"

#include "platform/platform.h"

ScratchFiles InitializerSpill::s_platformFiles;

FILE* ScratchFiles::Open()
{
    return platform::OpenScratchFile();
}

bool ScratchFiles::Copy(FILE* pfScratch, FILE* pfTo)
{
    return platform::CopyScratchFile(pfScratch, pfTo);
}

InitializerSpill::~InitializerSpill()
{
    Close();
}

void InitializerSpill::Open()
{
    m_pfScratch = m_pFiles->Open();
}

void InitializerSpill::Append(StatementList& statements)
{
    m_text.Write(statements.Text().data(), statements.Text().size());
    statements.Clear();
}

// The scratch file is copied behind what the source holds so far.
bool InitializerSpill::WriteInto(BufferedOutput& out, FILE* pfOut)
{
    if (!m_pfScratch)
    {
        out.Write(m_text.Text().Data(), m_text.Text().Size());
        return true;
    }
    m_text.Flush();
    out.Flush();
    return m_pFiles->Copy(m_pfScratch, pfOut);
}

bool InitializerSpill::FlushText()
{
    m_text.Flush();
    return !m_pfScratch || !std::ferror(m_pfScratch);
}

FILE* InitializerSpill::FlushedScratchFile()
{
    return m_pfScratch && FlushText() ? m_pfScratch : nullptr;
}

void InitializerSpill::Close()
{
    if (!m_pfScratch)
        return;
    m_text.FinishWrites();
    // Its write errors were found when it was copied into the source.
    (void)platform::CloseWrittenFile(m_pfScratch);
    m_pfScratch = nullptr;
}
