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
CSchDocument::CSchDocument()
{
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchDocument::GetITable() const { return k_iTable; }
CSchDocument::CSchDocument( const CSchDocument &that ) { *this = that; }
void CSchDocument::operator=( const CSchDocument &that ) { CRecordVar::operator =( that ); }




// --------------------------------------------------------------------------
CSchNote::CSchNote()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchNote::GetITable() const { return k_iTable; }
CSchNote::CSchNote( const CSchNote &that ) { *this = that; }
void CSchNote::operator=( const CSchNote &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchDocument::m_nPrimaryKeyID;
int CSchNote::m_nPrimaryKeyID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	schemaFull.AddFullTextCatalog( k_ESchemaCatalogMain, "MainCatalog", true );
	schemaFull.EnableFTS( true );
	schemaFull.AddIgnoreTable( k_ESchemaCatalogMain, "DocumentDraft" );
	// declared at line number 4 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchDocument::k_iTable, k_ESchemaCatalogMain, "Document" );
	pSchema->EnsureFieldCount( CSchDocument::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "DocumentID", "DocumentID", k_ETypeUINT64, sizeof( uint64 ) );
	pSchema->AddField( "Title", "Title", k_ETypeVarChar, sizeof( CVarCharField ), 200 );
	pSchema->AddField( "Body", "Body", k_ETypeText, sizeof( CTextField ), 0 );
	CSchDocument::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "DocumentID" );
	pSchema->AddFullTextIndex( &schemaFull, "MainCatalog", "Title,Body" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchDocument::k_iFieldMax, sizeof( CSchDocument ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();

	schemaFull.AddIgnoreTable( k_ESchemaCatalogFTS, "SearchScratch" );
	schemaFull.AddFullTextCatalog( k_ESchemaCatalogFTS, "FtsCatalog", false );
	// declared at line number 15 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchNote::k_iTable, k_ESchemaCatalogFTS, "Note" );
	pSchema->EnsureFieldCount( CSchNote::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "NoteID", "NoteID", k_ETypeUINT64, sizeof( uint64 ) );
	CSchNote::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "NoteID" );
	pSchema->AddFullTextIndex( &schemaFull, "FtsCatalog", "NoteID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchNote::k_iFieldMax, sizeof( CSchNote ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	schemaFull.EnableFTS( k_bFullTextSearch );

	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchDocument::k_iTable = 0;
const int CSchNote::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
