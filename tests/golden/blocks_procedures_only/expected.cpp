// -------------------------------------------------------
// DO NOT EDIT
//   This file was generated from schema.sch by Tablewright.EXE
//		on <time>
//
// Learn more at docs/schema-language.md in the Tablewright source tree
//
// -------------------------------------------------------

#include "stdafx.h"
#include "out.h"

// statics for index IDs


// other initializers

static const char s_szProcedureText_spPing[] = 

	"\n"
	"SELECT 1\n"
;
static const char s_szProcedureText_spTrimLog[] = 

	"\n"
	"DELETE FROM EventLog WHERE Logged < DATEADD( DAY, -30, GETUTCDATE() )\n"
;

// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	(void)&pSchema;
	schemaFull.AddProcedure( k_ESchemaCatalogMain, "spPing", s_szProcedureText_spPing );
	schemaFull.AddProcedure( k_ESchemaCatalogLog, "spTrimLog", s_szProcedureText_spTrimLog );

	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables


// --------------------------------------------------------------------------
// table IDs for statistics tables
