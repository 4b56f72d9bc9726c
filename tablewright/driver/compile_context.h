// The whole state of one compiler run, and every directive handler as a member
// operation. The definitions are spread over the subsystem folders, one file per
// concern; this header is the map.
#pragma once

#include "driver/buffered_output.h"
#include "driver/initializer_spill.h"
#include "driver/records.h"
#include "driver/report.h"
#include "driver/run_memory.h"
#include "keys/key_index.h"
#include "platform/file_lock.h"
#include "text/statement_list.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

// State of the character reader.
enum EReadState
{
    k_EReadIdle = 0,             // between words
    k_EReadSlash = 1,            // one '/' seen, waiting for the second
    k_EReadComment = 2,          // inside a // comment, up to the end of the line
    k_EReadWord = 3,             // inside a word
    k_EReadQuoteHeader = 4,      // capturing into m_strQuoteHeader
    k_EReadQuoteClass = 5,       // capturing into m_strQuoteClass
    k_EReadQuoteClassSource = 6, // capturing into m_strQuoteClassSource
    k_EReadSqlBody = 7,          // capturing into m_strSqlBody
};

// Flavour of the generated registration code.
enum ESchemaKind
{
    k_ESchemaKindBoreal = 1,
    k_ESchemaKindQV = 2,
};

// Words of one word at most; the reader refuses the next character.
constexpr size_t k_cchTokenMax = 512;
// What one parameter list may hold, and how many lists may be open at once (an
// INCLUDE_SCHEMA's list stays open while its file is read, so more than files can
// nest), so that the memory of the open lists stays bounded: far more than any
// schema needs, far less than a hostile file could ask for.
constexpr size_t k_cParamsMax = 4096;
constexpr size_t k_cOpenListsMax = 128;

// Where an output is written before it replaces the output.
std::string TemporaryPathFor(const char* pszOutput);

// The text that every file this compiler generates begins with.
extern const char k_szGeneratedStart[];

class CompileContext;
class ReadObserver;
class IncludeReadAhead;
class AheadCompile;
struct AheadNotes;
struct SplitPoint;
struct TextCopy;
struct DirectiveDef;

// A line number as the observer's interface takes it; lines past the largest int
// (files of more than two thousand million lines) all show as that.
constexpr int ObservedLine(int64_t nLine)
{
    return nLine > INT32_MAX ? INT32_MAX : static_cast<int>(nLine);
}
namespace platform
{
class TextFileReader;
}
using ParamList = std::vector<std::string>;
// A directive handler: receives the trimmed, count-checked parameters, or null when
// the directive stood without a list. false means it has printed its message.
using DirectiveHandler = bool (CompileContext::*)(const ParamList* pParams);

class CompileContext
{
public:
    CompileContext();
    ~CompileContext();
    CompileContext(const CompileContext&) = delete;
    CompileContext& operator=(const CompileContext&) = delete;

    // Where messages and the decision line go; the standard streams unless a test
    // redirects them.
    void SetStreams(FILE* pfMessages, FILE* pfDecision);
    // Hands messages to the observer instead of the message stream, and tells it
    // what the reader meets (see ReadObserver). Null for none.
    void SetObserver(ReadObserver* pObserver) { m_pObserver = pObserver; }

    // ---- Run driver -----------------------------------------------------------
    [[nodiscard]] bool Init(const char* pszProgramPath, const char* pszCppPath,
                            const char* pszHeaderPath);
    [[nodiscard]] bool Run(const char* pszInputPath);
    // Closes both temporary files; false (reported) when a write to either failed.
    [[nodiscard]] bool CloseOutputs();
    // Replaces the outputs by the temporary files; false (reported) on failure.
    [[nodiscard]] bool ReplaceOutputs();
    // Deletes both final outputs and both temporary files after a failed run,
    // unless the run has found that they must stay (they are not its own yet, or
    // they are a schema).
    void DeleteOutputs();

    // ---- Guards around the outputs ----------------------------------------------
    // Refuses (reported) a command line whose outputs are folders or devices, lie in
    // a folder that does not exist, or would overwrite each other or the schema; run
    // before anything is written. What the files hold is examined once the outputs
    // are locked (RefuseTextOfOthers, from Init): reading a file that another run
    // is about to replace would keep that run from replacing it on Windows.
    [[nodiscard]] bool CheckArguments(const char* pszInputPath, const char* pszCppPath,
                                      const char* pszHeaderPath);
    // The parts of CheckArguments, each false (reported) on the mistake it names.
    [[nodiscard]] bool RefuseOutputsThatAreNoFiles(const char* pszCppPath,
                                                   const char* pszHeaderPath);
    [[nodiscard]] bool RefuseOverlappingOutputs(const char* pszCppPath, const char* pszHeaderPath);
    // Under the outputs' locks: the outputs or their temporary files hold text of
    // someone else's, or the schema is a generated file.
    [[nodiscard]] bool RefuseTextOfOthers();
    [[nodiscard]] bool RefuseOutputsWithoutFolder(const char* pszCppPath,
                                                  const char* pszHeaderPath);
    // Takes the locks of both outputs, waiting for another run that holds them;
    // false (reported) when that wait fails.
    [[nodiscard]] bool LockOutputs();
    // False (reported) when a schema about to be read is an output or a temporary
    // output; the outputs are then left alone.
    [[nodiscard]] bool RefuseSchemaThatIsAnOutput(const char* pszSchemaPath);
    // False (reported) when an output, or its temporary file, is the schema file.
    [[nodiscard]] bool RefuseOutputThatIsSchema(const char* pszCppPath, const char* pszHeaderPath,
                                                const char* pszSchemaPath);
    // Ends a run that ran out of memory: frees what it can, closes and removes the
    // temporary files and deletes the outputs as after any failure.
    void AbandonRun();

    // ---- Included files compiled ahead (driver/read_ahead.cpp) -----------------
    // Takes over the compile of the file an INCLUDE_SCHEMA of the named schema
    // reads, when one ran ahead and its result stands; false when the file is to
    // be read now. Starts compiles of the includes that follow.
    // When only the file's first part was taken over, nResumeOffset and
    // nResumeLine tell where the reader goes on in it; else nResumeLine is 0.
    [[nodiscard]] bool TakeOverReadAhead(const std::string& strPath, int64_t& nResumeOffset,
                                         int64_t& nResumeLine);
    // At the beginning of a line of the file being read: true when the reader
    // stands where a later part of the file compiled ahead begins, with nothing of
    // its own open that the part's compile could not have known.
    bool IsAtSplitPoint() const;
    // There: a compile ahead ends its part; the reader takes the rest of the file
    // over and stops reading it, or reads on where it cannot (true).
    [[nodiscard]] bool ReachSplitPoint();
    // Ends the read of a file stopped at its split point (true), or passes a
    // failure on (false).
    bool EndOfStoppedRead();
    bool IsReadAheadPossible() const;
    bool CanTakeOver(AheadCompile& compile) const;
    void TakeOver(std::unique_ptr<AheadCompile> pCompile);
    std::vector<TextCopy> TextsToPlace(AheadCompile& compile);
    void TakeOverRecords(CompileContext& ahead);
    void TakeOverSettings(CompileContext& ahead);
    void TakeOverTableState(CompileContext& ahead);
    // Waits for the texts taken over to be copied into the outputs.
    void FinishReadAheadCopies();
    // In a context compiling ahead: the first table wants the banners written.
    void NoteFileHeadersDue();

    // ---- Generated file framing -----------------------------------------------
    [[nodiscard]] bool Compile(const char* pszInputPath);
    // Reads and checks the schema as Compile does, without Init and without
    // writing anything: the generated text is dropped.
    [[nodiscard]] bool Check(const char* pszInputPath);
    void WriteFileHeaders();
    void WriteHeaderPrologue();
    void WriteFileTails();
    // The sections of the source between the last record class and the
    // initializer's statements, and their sizes.
    void WriteStatics();
    size_t SizeOfStatics() const;
    void WriteOtherInitializers();
    size_t SizeOfOtherInitializers() const;
    std::string InitializerOpening() const;
    // Moves the statements waiting in m_initLines to the initializer's spill,
    // where they wait until the source reaches the initializer.
    void SpillInitLines();

    // ---- Reader and dispatch --------------------------------------------------
    // Reads the schema file from its beginning, or from byte nFromOffset, where
    // line nFromLine begins.
    [[nodiscard]] bool ReadSchemaFile(const char* pszPath, int64_t nFromOffset = 0,
                                      int64_t nFromLine = 1);
    [[nodiscard]] bool EndToken();
    bool IsListOpen() const
    {
        return m_stackCalls.empty() ? m_bTopListOpen : m_stackCalls.back().bListOpen;
    }
    void SetListOpen(bool bOpen);
    [[nodiscard]] bool Dispatch(bool bWithList);

    // ---- Messages -------------------------------------------------------------
    // A message about the schema line being read: "file(line): " and the text.
    void ReportAt(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);
    // A message that concerns no schema line: "Tablewright: " and the text.
    void ReportProgram(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);
    // The one line on the decision stream.
    void PrintDecision(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);

    // ---- Shared operations of the table, column and key directives ------------
    bool BeginTable(StatementList& statements, const std::string& strCatalog,
                    const std::string& strName);
    // Maps a member type to its type enumerator, a constant text; empty when the
    // type is unknown.
    std::string_view LookupColumnType(const std::string& strType, bool bWarnInt,
                                      const std::string& strColumnName);
    [[nodiscard]] bool CheckColumnName(const std::string& strName);
    [[nodiscard]] bool CheckTableName();
    bool HasFieldNamed(const std::string& strName) const;
    bool HasColumnNamed(const std::string& strName) const;
    bool EmitIndexField(const std::string& strIndex, const std::string& strFields,
                        const char* pszMethod, bool bPlural);
    [[nodiscard]] bool EmitClusteredIndexField(const std::string& strIndex, int nNumber,
                                               const std::string& strFields, bool bPlural);
    [[nodiscard]] bool EmitPrimaryKey(const std::string& strFields, int nNumber, bool bClustered,
                                      bool bPlural);
    // Remembers a declared key or index for the run and declares its ID static in
    // the current table's class.
    void AddIndexStatic(const std::string& strIdVar, const std::string& strIndex, bool bPrimaryKey);
    [[nodiscard]] bool EmitRecordClass(StatementList& statements);
    [[nodiscard]] bool EmitStatsTable();
    // The work of END_TABLE, also the last step of LEGACY_GAME_KEY_TABLE.
    [[nodiscard]] bool FinishTable();

    // The work of the column directives, given their parameters.
    [[nodiscard]] bool AddBinField(const std::string& strField, const std::string& strColumn,
                                   const std::string& strType);
    [[nodiscard]] bool AddIntField(const std::string& strField, const std::string& strColumn,
                                   const std::string& strType);
    [[nodiscard]] bool AddStrField(const std::string& strField, const std::string& strColumn,
                                   const std::string& strSize);
    [[nodiscard]] bool AddByteField(const std::string& strField, const std::string& strColumn,
                                    const std::string& strSize);
    [[nodiscard]] bool AddVarByteField(const std::string& strField, const std::string& strColumn,
                                       const std::string& strMaxLength);
    [[nodiscard]] bool AddVarCharField(const std::string& strField, const std::string& strColumn,
                                       const std::string& strMaxLength);
    [[nodiscard]] bool AddNVarCharField(const std::string& strField, const std::string& strColumn,
                                        const std::string& strMaxLength);
    [[nodiscard]] bool AddRowVersionField(const std::string& strField,
                                          const std::string& strColumn);
    [[nodiscard]] bool AddTextField(const std::string& strField, const std::string& strColumn);
    [[nodiscard]] bool AddImageField(const std::string& strField, const std::string& strColumn);
    [[nodiscard]] bool AddVariantField(const std::string& strField, const std::string& strColumn);

    // ---- Directive handlers, in directive-table order --------------------------
    bool HandleStartTable(const ParamList* pParams);
    bool HandleStartTableStats(const ParamList* pParams);
    bool HandleStartSchema(const ParamList* pParams);
    bool HandleBinField(const ParamList* pParams);
    bool HandleIntField(const ParamList* pParams);
    bool HandleStrField(const ParamList* pParams);
    bool HandleByteField(const ParamList* pParams);
    bool HandleVarByteField(const ParamList* pParams);
    bool HandleVarCharField(const ParamList* pParams);
    bool HandleNVarCharField(const ParamList* pParams);
    bool HandleStatField(const ParamList* pParams);
    bool HandleRowVersionField(const ParamList* pParams);
    bool HandleTextField(const ParamList* pParams);
    bool HandleImageField(const ParamList* pParams);
    bool HandleVariantField(const ParamList* pParams);
    bool HandleAutoIncrementField(const ParamList* pParams);
    bool HandleEndTable(const ParamList* pParams);
    bool HandleTimePartitionColumn(const ParamList* pParams);
    bool HandleOwningApplication(const ParamList* pParams);
    bool HandleTableProperty(const ParamList* pParams);
    bool HandlePrimaryKeyClustered(const ParamList* pParams);
    bool HandleForeignKeyConstraint(const ParamList* pParams);
    bool HandlePrimaryKey(const ParamList* pParams);
    bool HandlePrimaryKeys(const ParamList* pParams);
    bool HandleUniqueField(const ParamList* pParams);
    bool HandleUniqueFields(const ParamList* pParams);
    bool HandleIndexField(const ParamList* pParams);
    bool HandleIndexFields(const ParamList* pParams);
    bool HandleIndexIncludes(const ParamList* pParams);
    bool HandleClusteredIndexField(const ParamList* pParams);
    bool HandleClusteredIndexFields(const ParamList* pParams);
    bool HandleCompressIndex(const ParamList* pParams);
    bool HandleWipeTableBetweenTests(const ParamList* pParams);
    bool HandleAllowWipeTableInProduction(const ParamList* pParams);
    bool HandleIgnoreTables(const ParamList* pParams);
    bool HandlePrimaryKeysClustered(const ParamList* pParams);
    bool HandleLegacyGameKeyTable(const ParamList* pParams);
    bool HandleBeginQuoteClass(const ParamList* pParams);
    bool HandleBeginQuoteClassSource(const ParamList* pParams);
    bool HandleBeginQuoteHeader(const ParamList* pParams);
    bool HandlePrepopulatedTable(const ParamList* pParams);
    bool HandleFtsCatalog(const ParamList* pParams);
    bool HandleEnableFts(const ParamList* pParams);
    bool HandleFullTextIndex(const ParamList* pParams);
    bool HandleBeginTriggerInsteadOf(const ParamList* pParams);
    bool HandleBeginTriggerAfter(const ParamList* pParams);
    bool HandleEndTrigger(const ParamList* pParams);
    bool HandleBeginProcedure(const ParamList* pParams);
    bool HandleEndProcedure(const ParamList* pParams);
    bool HandleBeginUdt(const ParamList* pParams);
    bool HandleEndUdt(const ParamList* pParams);
    bool HandlePartitionInterval(const ParamList* pParams);
    bool HandlePartitionView(const ParamList* pParams);
    bool HandlePartitionKeep(const ParamList* pParams);
    bool HandleMemcacheSchemaNumber(const ParamList* pParams);
    bool HandleIncludeSchema(const ParamList* pParams);
    // Reads an included file, from its beginning or from byte nFromOffset where
    // line nFromLine begins, as INCLUDE_SCHEMA does once it is allowed.
    [[nodiscard]] bool ReadIncludedFile(const std::string& strPath, int64_t nFromOffset,
                                        int64_t nFromLine);

    // Where the records kept for the whole run live; declared first, so it
    // outlives every container that uses it. Those containers are deques where
    // the records only grow, so nothing already stored is ever moved.
    RunMemory m_runMemory;

    // ---- State, in the order of the context's field table ----------------------
    std::string m_strTmpCppPath;     // source output path + ".tmp"
    std::string m_strTmpHeaderPath;  // header output path + ".tmp"
    int m_eReadState = k_EReadIdle;  // EReadState of the reader
    std::string m_strTriggerTable;   // table of the open trigger
    std::string m_strTriggerName;    // name of the open trigger
    std::string m_strTriggerType;    // trigger-type enumerator text
    std::string m_strTriggerCatalog; // catalog of the open trigger
    int m_eSchemaKind = k_ESchemaKindBoreal;
    std::string m_strProcedureName;         // name of the open procedure
    std::string m_strProcedureCatalog;      // catalog of the open procedure
    std::string m_strUDTName;               // name of the open user-defined type
    std::string m_strUDTCatalog;            // catalog of the open user-defined type
    const char* m_pszProgramPath = nullptr; // the compiler's own path as started
    const char* m_pszCurrentFile = nullptr; // schema file being read, for messages
    const char* m_pszCppPath = nullptr;     // final source output path
    const char* m_pszHeaderPath = nullptr;  // final header output path
    // The schema named on the command line, once CheckArguments has seen it; its
    // text and the outputs' are examined only under the outputs' locks.
    const char* m_pszCheckedSchemaPath = nullptr;
    FILE* m_pfCpp = nullptr;    // open temporary source file
    FILE* m_pfHeader = nullptr; // open temporary header file
    // Everything is written to the outputs through these buffers.
    BufferedOutput m_outCpp{m_pfCpp};
    BufferedOutput m_outHeader{m_pfHeader};
    int64_t m_nLine = 1; // current line in the file being read
    // The word being read (at most k_cchTokenMax characters); its size is the count.
    std::string m_rgchToken;
    // Name of the directive waiting for dispatch; stored whole whatever its length.
    std::string m_rgchDirective;
    // The row of m_rgchDirective when the reader has looked it up, else null: set
    // and cleared with the name, so Dispatch looks a name up only once.
    const DirectiveDef* m_pDirectiveDef = nullptr;
    bool m_bTopListOpen = false;      // list flag that stands in with no open call
    bool m_bDirectivePending = false; // a directive name waits for its list or dispatch
    bool m_bInQuotes = false;         // inside a double-quoted word
    // The reader takes plain runs of characters in one step; false hands every
    // character to ReadChar, so tests can show both ways read alike.
    bool m_bReadRuns = true;
    CallStack m_stackCalls;                  // open directive calls, innermost at the back
    std::string m_strQuoteClass;             // text of BEGIN_QUOTE_CLASS blocks
    std::string m_strQuoteClassSource;       // text of BEGIN_QUOTE_CLASS_SOURCE blocks
    std::string m_strSqlBody;                // body of the open trigger, procedure or UDT
    std::string m_strQuoteHeader;            // text of BEGIN_QUOTE_HEADER blocks
    std::string m_strComment;                // comment lines since the last dispatched directive
    std::string m_strPchHeader = "stdafx.h"; // header the generated source includes first
    std::pmr::deque<TableEntry> m_vecTables{&m_runMemory}; // every finished table, in order
    size_t m_iBlockLineStart = 0; // where the current line begins in the captured text
    // Name of the table being declared; stored whole whatever its length.
    std::string m_rgchTableName;
    int m_cDataTables = 0;                      // record classes written so far
    std::string m_strTableComment;              // comment before the current table's opening
    bool m_bCommentToColumn = false;            // comments now go to the last column
    bool m_bStatsTable = false;                 // current table opened by START_TABLE_STATS
    bool m_bHasVarFields = false;               // current table has a variable-length column
    bool m_bHasClusteredIndex = false;          // current table has a clustered index
    bool m_bPartitionIntervalSet = false;       // PARTITION_INTERVAL given for this table
    bool m_bWipePolicySet = false;              // WIPE_TABLE_BETWEEN_TESTS given for this table
    int m_iStatsTableFirst = -1;                // number of the first statistics table
    int m_cBaseStatsTables = 0;                 // number of base statistics tables
    bool m_bFileHeadersWritten = false;         // banners, guard and includes are written
    ColumnList m_vecColumns;                    // columns of the current table
    KeyIndex m_keyIndex{&m_runMemory};          // keys and indexes of the run
    StatementList m_tableInitLines;             // statements of the current table
    StatementList m_intervalInitLines;          // statements of interval tables
    StatementList m_initLines;                  // statements of the initializer
    std::vector<std::string> m_vecTableStatics; // static members of current table
    std::vector<std::string> m_vecOtherInitializers; // text under "other initializers"
    std::string m_strHeaderBaseName;                 // header file name after the last backslash
    std::string m_strIncludeGuard;                   // include-guard macro of the header
    std::string m_strNamespace;                      // namespace of the initializer and constants
    std::string m_strNamespacePrefix;                // "" or "VEDOV::" before library class names
    std::string m_strCurrentDir; // directory of the file being read, with backslash
    std::string m_strInputPath;  // the schema file named on the command line
    int64_t m_tNewestInput = 0;  // newest time of the compiler and schema files, in ns
    int64_t m_tOldestOutput = 0; // older time of the two outputs, in ns; 0 if missing

    // Schema files being read, outermost first, to refuse inclusion cycles.
    std::vector<std::string> m_vecOpenFiles;
    // The piece of the file being read at each depth of inclusion; a deque, so a
    // deeper file never moves the buffers of the files that include it.
    std::deque<std::string> m_stackReadBuffers;
    // Parameters of earlier calls beyond the count of the last ones, kept for their
    // storage, so that after the first lines a parameter needs no memory of its own.
    std::vector<std::string> m_vecSpareParams;
    // The word that stood before a '(', for the message when it names no directive.
    std::string m_strWordBeforeList;
    // The directive that began the text block being captured, and its line, so a
    // block left open at the end of an included file can be named.
    const char* m_pszBlockDirective = nullptr;
    int64_t m_nBlockLine = 0;

    // The initializer's statements of finished tables.
    InitializerSpill m_initSpill;
    // Text could not be copied into an output, or the spill could not be read
    // back whole: the output is incomplete.
    bool m_bSourceIncomplete = false;
    bool m_bHeaderIncomplete = false;

    // Threads that compile included files ahead of their turn; 0 reads every
    // file in its turn, k_cReadAheadThreadsAuto one per processor available but
    // the reader's.
    static constexpr size_t k_cReadAheadThreadsAuto = SIZE_MAX;
    size_t m_cReadAheadThreads = k_cReadAheadThreadsAuto;
    std::unique_ptr<IncludeReadAhead> m_pReadAhead;
    // Set in a context that compiles a file ahead: what it meets is noted there,
    // and its messages only there.
    AheadNotes* m_pAheadNotes = nullptr;
    // Included files whose compile ahead was taken over; later parts of files
    // among them.
    size_t m_cIncludesTakenOver = 0;
    size_t m_cPartsTakenOver = 0;
    // Where the file being read is to stop, when it is read at depth
    // m_cSplitDepth with m_cSplitCalls calls open and is still the file of that
    // time: the rest of it is compiled ahead from there. Null when no file is to
    // stop. The file is the one the INCLUDE_SCHEMA on m_nSplitIncludeLine reads.
    std::shared_ptr<const SplitPoint> m_pSplitPoint;
    size_t m_cSplitDepth = 0;
    size_t m_cSplitCalls = 0;
    int64_t m_nSplitIncludeLine = 0;
    int64_t m_tSplitFileModified = 0;
    bool m_bStopReading = false; // the reader stopped at the split point
    // Included files of at least this many bytes are compiled in two parts
    // side by side; none when negative.
    static constexpr int64_t k_cbSplitFilesFrom = 256 * 1024;
    int64_t m_cbSplitFrom = k_cbSplitFilesFrom;
    // The split points are found before the compiles start, rather than by the
    // compiles of the later parts while the reader reads on: tests set it, so
    // that which parts are taken over does not depend on timing.
    bool m_bFindSplitPointsFirst = false;
    // The piece of the named schema being read, and the line it begins on.
    const char* m_pchTopPiece = nullptr;
    size_t m_cchTopPiece = 0;
    int64_t m_nTopPieceLine = 0;

    // Where the reader stands, for the observer: the line of the name of the
    // directive waiting to run, of the last single '/', and of the open quote.
    int64_t m_nDirectiveLine = 0;
    int64_t m_nSlashLine = 0;
    int64_t m_nQuoteLine = 0;
    bool m_bDropReported = false; // the observer has heard of the current '/'

    // The locks on the outputs, held from before the temporary files are created
    // to the end of the run.
    std::vector<platform::FileLock> m_vecOutputLocks;
    // What a failed run may delete: nothing before the outputs are locked; then the
    // outputs and the temporary files; only the temporary files once a schema turns
    // out to be one of the outputs.
    enum class EOutputClaim
    {
        None,
        Temporaries,
        Outputs,
    };
    EOutputClaim m_eOutputClaim = EOutputClaim::None;

private:
    void BeginRun(const char* pszInputPath);
    [[nodiscard]] bool ReadMemoryText(const std::string& strText);
    void NoteDroppedText();
    [[nodiscard]] bool ReadPieces(platform::TextFileReader& reader);
    [[nodiscard]] bool ReadText(const char* pch, size_t cch);
    [[nodiscard]] bool ReadCharacters(const char* pch, size_t cch);
    size_t ReadRun(const char* pch, const char* pchEnd);
    // Handles one character of the file being read.
    [[nodiscard]] bool ReadChar(char ch);
    [[nodiscard]] bool CaptureChar(char ch);
    [[nodiscard]] bool ReadNewline();
    [[nodiscard]] bool ReadOtherChar(char ch);
    [[nodiscard]] bool EndWordOutsideList();
    // A word outside a list that names a directive becomes the directive waiting
    // to run; false, with the word left in place, when it names none.
    bool TakeDirectiveName();
    size_t StartComment(const char* pch, const char* pchEnd);
    // Moves the word just read to the end of the innermost list's parameters.
    void MoveTokenToParams(DirectiveCall& call);
    // Appends a parameter to the call, with the storage of an earlier parameter
    // when there is one; its text is whatever that parameter held. The call's own
    // kept strings, the usual case, are taken without a call.
    std::string& AddParam(DirectiveCall& call)
    {
        if (call.cParams < call.vecParams.size())
            return call.vecParams[call.cParams++];
        return AddParamFromSpares(call);
    }
    std::string& AddParamFromSpares(DirectiveCall& call);
    bool IsPlainListOpen() const;
    bool IsPlainCallPossible() const;
    [[nodiscard]] bool ReadPlainCall(const char* pch, const char* pchEnd, size_t& cchTaken);
    void OpenCall();
    [[nodiscard]] bool ReadPlainList(const char* pch, const char* pchEnd, size_t& cchTaken);
    // Leaves exactly the parameters read in the call's list, keeping the storage
    // after them for later calls.
    void SettleParams(DirectiveCall& call);
    [[nodiscard]] bool ReadWordChar(char ch);
    [[nodiscard]] bool AddWordChar(char ch);
    void WriteBanner(BufferedOutput& out);

    FILE* m_pfMessages = stderr;
    FILE* m_pfDecision = stdout;
    ReadObserver* m_pObserver = nullptr;
};
