// The initializer's statements of finished tables, in order, each a tab, the
// statement and a newline. They are written into the source after every record
// class, so they wait in a scratch file rather than in memory; without a scratch
// file, in memory.
#pragma once

#include "driver/buffered_output.h"
#include "platform/platform.h"
#include "text/statement_list.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// How the spill reaches its scratch file: the platform's, unless a test puts
// faults in.
class ScratchFiles
{
public:
    virtual ~ScratchFiles() = default;
    // A new scratch file open for writing and reading, or null when there is none.
    virtual FILE* Open();
    // Copies the whole flushed scratch file behind what pfTo holds; false when it
    // could not be copied whole.
    virtual bool Copy(FILE* pfScratch, FILE* pfTo);
    // Copies cb bytes of it from nFrom on in the same way.
    virtual bool CopyRange(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo);
    // Copies cb bytes of it from nFrom on into pfTo at nTo, leaving pfTo's
    // position alone; may run on a thread of its own.
    virtual bool CopyRangeTo(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo, int64_t nTo);
};

class InitializerSpill
{
public:
    InitializerSpill();
    ~InitializerSpill();
    InitializerSpill(const InitializerSpill&) = delete;
    InitializerSpill& operator=(const InitializerSpill&) = delete;

    // Where scratch files come from; set before Open.
    void UseScratchFiles(ScratchFiles& files) { m_pFiles = &files; }
    // Opens the scratch file; without one the statements wait in memory.
    void Open();
    // Moves the statements to the end of the spilled text.
    void Append(StatementList& statements);
    // Writes the whole spilled text behind what out holds; out writes to pfOut.
    // False when the text could not be read back whole: the source is incomplete.
    [[nodiscard]] bool WriteInto(BufferedOutput& out, FILE* pfOut);
    // Starts copying the whole spilled text into pfOut, cbBefore bytes after what
    // out has written so far, on a thread of its own, while out writes those
    // bytes; FinishCopyInto then ends it. False, with nothing started, where the
    // platform cannot copy into place: WriteInto is left to do the work.
    bool StartCopyInto(BufferedOutput& out, FILE* pfOut, int64_t cbBefore);
    // Waits for the copy and goes on behind it. False when out did not write
    // exactly cbBefore bytes or the copy failed: the source is incomplete.
    [[nodiscard]] bool FinishCopyInto(BufferedOutput& out, FILE* pfOut);
    // Takes over the flushed scratch file of other statements, which come behind
    // those appended so far, and closes it with its own. False (and pfOther
    // closed) when its own scratch file could not be flushed.
    [[nodiscard]] bool AppendScratchFile(FILE* pfOther);
    // Writes what waits in memory to the scratch file; false when a write failed.
    [[nodiscard]] bool FlushText();
    // Hands the scratch file over to the caller, who closes it.
    FILE* ReleaseScratchFile()
    {
        FILE* pf = m_pfScratch;
        m_pfScratch = nullptr;
        return pf;
    }
    bool HasScratchFile() const { return m_pfScratch != nullptr; }
    // Gives the memory of the text not written yet back: see BufferedOutput.
    void FreeBuffer() { m_text.FreeBuffer(); }
    void UseSmallerPieces() { m_text.UseSmallerPieces(); }
    // Its writes happen where the text is filled, never on a thread of their own.
    void WriteInPlace() { m_text.WriteInPlace(); }
    // From now on the statements are dropped: a run that writes no outputs.
    void DiscardText() { m_text.DiscardText(); }
    // Closes the scratch file, which removes it.
    void Close();

private:
    // A part of the text: cb bytes of the scratch file from nFrom on, or the whole
    // of a file taken over.
    struct Part
    {
        FILE* pf;
        int64_t nFrom;
        int64_t cb;
        bool bTakenOver;
    };

    ScratchFiles* m_pFiles = &s_platformFiles;
    FILE* m_pfScratch = nullptr;
    BufferedOutput m_text{m_pfScratch};
    // The parts before the rest of the scratch file, which begins at m_nRestFrom.
    std::vector<Part> m_vecParts;
    int64_t m_nRestFrom = 0;
    // The copy into the source started ahead, where it goes, and the threads that
    // copy it, a share of its pieces each.
    struct Copy;
    std::unique_ptr<Copy> m_pCopy;
    std::vector<std::thread> m_vecCopiers;
    platform::ReservedRoom m_room;
    void CopyShare(size_t iShare, size_t cShares);
    void FinishCopiers();

    static ScratchFiles s_platformFiles;
};
