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



// --------------------------------------------------------------------------
CSchPaths::CSchPaths()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchPaths::GetITable() const { return k_iTable; }
CSchPaths::CSchPaths( const CSchPaths &that ) { *this = that; }
void CSchPaths::operator=( const CSchPaths &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchPaths::m_nPrimaryKeyID;

// other initializers

static const char s_szProcedureText_spOdd[] = 

	"\n"
	"SELECT '?\?=' AS Hash, '?\?/' AS Slash, 'what?\?\?' AS Many\n"
;

// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 4 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchPaths::k_iTable, k_ESchemaCatalogMain, "Paths" );
	pSchema->EnsureFieldCount( CSchPaths::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "PathID", "PathID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "Depth", "Depth", k_ETypeUINT16, sizeof( uint16 ) );
	pSchema->AddIntField( "Flags", "Flags", k_ETypeUINT8, sizeof( uint8 ) );
	CSchPaths::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "PathID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchPaths::k_iFieldMax, sizeof( CSchPaths ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	schemaFull.AddProcedure( k_ESchemaCatalogMain, "spOdd", s_szProcedureText_spOdd );

	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchPaths::k_iTable = 0;


// --------------------------------------------------------------------------
// table IDs for statistics tables
