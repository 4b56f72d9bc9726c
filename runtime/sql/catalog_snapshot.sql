-- Prints the schema snapshot of the current database, in the format that
-- RenderSnapshot writes and LoadSnapshot and tablewright-upgrade read:
--
--   sqlcmd -S <server> -d <database> -h -1 -W -y 0 -i catalog_snapshot.sql -o live.snapshot.json
--
-- The database's name must be the catalog's (Main, FTS, ...). Every user table is
-- read as a table of the catalog; tables the new schema does not have then show
-- as dropped tables, which the upgrade refuses unless they are allowed. Defaults
-- and check constraints (which the schema never declares) are printed as objects
-- the schema does not own: the plan reports them and never touches them. The text
-- of procedures and triggers is the definition after its first line (the CREATE
-- line), that of a type is rebuilt from the catalog; where it differs from the
-- schema's text only in layout, the upgrade re-creates the object.
-- Needs SQL Server 2017 or later (STRING_ESCAPE, STRING_AGG).
SET NOCOUNT ON;

DECLARE @lines TABLE
(
    nGroup INT NOT NULL,      -- header, catalogs, tables, types, procedures, triggers, others
    strTable SYSNAME NOT NULL,
    nPart INT NOT NULL,       -- within a table: the table, columns, key, indexes, references, ...
    nOrder INT NOT NULL,
    strName SYSNAME NOT NULL,
    strLine NVARCHAR(MAX) NOT NULL
);
DECLARE @catalog NVARCHAR(300) = N'"' + STRING_ESCAPE(DB_NAME(), 'json') + N'"';

-- The column type as the CREATE script writes it.
DECLARE @types TABLE (nTypeID INT PRIMARY KEY, strBase NVARCHAR(20), nUnit INT);
INSERT @types VALUES
    (48, N'TINYINT', 0), (52, N'SMALLINT', 0), (56, N'INT', 0), (127, N'BIGINT', 0),
    (104, N'BIT', 0), (59, N'REAL', 0), (62, N'FLOAT', 0), (175, N'CHAR', 1),
    (167, N'VARCHAR', 1), (231, N'NVARCHAR', 2), (173, N'BINARY', 1), (165, N'VARBINARY', 1),
    (189, N'ROWVERSION', 0), (98, N'SQL_VARIANT', 0);

INSERT @lines
SELECT 0, N'', 0, 0, N'',
       N'{"snapshot":1,"ftsEnabled":' +
       CASE WHEN EXISTS (SELECT 1 FROM sys.fulltext_catalogs) THEN N'true' ELSE N'false' END + N'}';

INSERT @lines
SELECT 1, N'', 0, 0, c.name,
       N'{"kind":"fullTextCatalog","catalog":' + @catalog + N',"name":"' +
       STRING_ESCAPE(c.name, 'json') + N'","default":' +
       CASE WHEN c.is_default = 1 THEN N'true' ELSE N'false' END + N'}'
FROM sys.fulltext_catalogs AS c;

INSERT @lines
SELECT 2, t.name, 0, 0, t.name,
       N'{"kind":"table","catalog":' + @catalog + N',"name":"' + STRING_ESCAPE(t.name, 'json') +
       N'","options":{}}'
FROM sys.tables AS t
WHERE t.is_ms_shipped = 0 AND t.schema_id = SCHEMA_ID(N'dbo');

INSERT @lines
SELECT 2, t.name, 1, c.column_id, c.name,
       N'{"kind":"column","table":"' + STRING_ESCAPE(t.name, 'json') + N'","name":"' +
       STRING_ESCAPE(c.name, 'json') + N'","type":"' +
       COALESCE(ty.strBase, UPPER(TYPE_NAME(c.system_type_id))) +
       CASE WHEN ty.nUnit > 0 AND c.max_length = -1 THEN N'(MAX)'
            WHEN ty.nUnit > 0 THEN N'(' + CAST(c.max_length / ty.nUnit AS NVARCHAR(10)) + N')'
            ELSE N'' END +
       N'","null":' + CASE WHEN c.is_nullable = 1 THEN N'true' ELSE N'false' END +
       N',"identity":' + CASE WHEN c.is_identity = 1 THEN N'true' ELSE N'false' END +
       N',"member":""}'
FROM sys.tables AS t
JOIN sys.columns AS c ON c.object_id = t.object_id
LEFT JOIN @types AS ty ON ty.nTypeID = c.system_type_id
WHERE t.is_ms_shipped = 0 AND t.schema_id = SCHEMA_ID(N'dbo');

-- Keys and indexes with their key and included columns, options and compression.
INSERT @lines
SELECT 2, t.name, CASE WHEN i.is_primary_key = 1 THEN 2 ELSE 3 END, 0, i.name,
       N'{"kind":"' + CASE WHEN i.is_primary_key = 1 THEN N'primaryKey' ELSE N'index' END +
       N'","table":"' + STRING_ESCAPE(t.name, 'json') + N'","name":"' +
       STRING_ESCAPE(i.name, 'json') + N'"' +
       CASE WHEN i.is_primary_key = 1 THEN N''
            ELSE N',"unique":' + CASE WHEN i.is_unique = 1 THEN N'true' ELSE N'false' END END +
       N',"clustered":' + CASE WHEN i.type = 1 THEN N'true' ELSE N'false' END +
       N',"fillFactor":' + CAST(i.fill_factor AS NVARCHAR(10)) +
       N',"compression":"' +
       COALESCE((SELECT TOP (1) CASE p.data_compression WHEN 1 THEN N'ROW' WHEN 2 THEN N'PAGE'
                                                        ELSE N'NONE' END
                 FROM sys.partitions AS p
                 WHERE p.object_id = i.object_id AND p.index_id = i.index_id
                 ORDER BY p.partition_number), N'NONE') +
       N'","columns":[' +
       COALESCE((SELECT STRING_AGG(N'"' + STRING_ESCAPE(c.name, 'json') + N'"', N',')
                        WITHIN GROUP (ORDER BY ic.key_ordinal)
                 FROM sys.index_columns AS ic
                 JOIN sys.columns AS c ON c.object_id = ic.object_id AND c.column_id = ic.column_id
                 WHERE ic.object_id = i.object_id AND ic.index_id = i.index_id
                       AND ic.is_included_column = 0), N'') + N']' +
       CASE WHEN i.is_primary_key = 1 THEN N''
            ELSE N',"included":[' +
                 COALESCE((SELECT STRING_AGG(N'"' + STRING_ESCAPE(c.name, 'json') + N'"', N',')
                                  WITHIN GROUP (ORDER BY ic.index_column_id)
                           FROM sys.index_columns AS ic
                           JOIN sys.columns AS c
                             ON c.object_id = ic.object_id AND c.column_id = ic.column_id
                           WHERE ic.object_id = i.object_id AND ic.index_id = i.index_id
                                 AND ic.is_included_column = 1), N'') + N']' END +
       N'}'
FROM sys.tables AS t
JOIN sys.indexes AS i ON i.object_id = t.object_id
WHERE t.is_ms_shipped = 0 AND t.schema_id = SCHEMA_ID(N'dbo') AND i.type IN (1, 2)
      AND i.is_hypothetical = 0;

INSERT @lines
SELECT 2, t.name, 4, 0, fk.name,
       N'{"kind":"foreignKey","table":"' + STRING_ESCAPE(t.name, 'json') + N'","name":"' +
       STRING_ESCAPE(fk.name, 'json') + N'","column":"' + STRING_ESCAPE(pc.name, 'json') +
       N'","references":"' + STRING_ESCAPE(rt.name, 'json') + N'","referencedColumn":"' +
       STRING_ESCAPE(rc.name, 'json') + N'","onDelete":"' +
       REPLACE(fk.delete_referential_action_desc, N'_', N' ') + N'","onUpdate":"' +
       REPLACE(fk.update_referential_action_desc, N'_', N' ') + N'"}'
FROM sys.tables AS t
JOIN sys.foreign_keys AS fk ON fk.parent_object_id = t.object_id
JOIN sys.foreign_key_columns AS fkc
  ON fkc.constraint_object_id = fk.object_id AND fkc.constraint_column_id = 1
JOIN sys.columns AS pc ON pc.object_id = fkc.parent_object_id AND pc.column_id = fkc.parent_column_id
JOIN sys.tables AS rt ON rt.object_id = fkc.referenced_object_id
JOIN sys.columns AS rc
  ON rc.object_id = fkc.referenced_object_id AND rc.column_id = fkc.referenced_column_id
WHERE t.is_ms_shipped = 0 AND t.schema_id = SCHEMA_ID(N'dbo');

INSERT @lines
SELECT 2, t.name, 5, 0, ep.name,
       N'{"kind":"property","table":"' + STRING_ESCAPE(t.name, 'json') + N'","name":"' +
       STRING_ESCAPE(ep.name, 'json') + N'"}'
FROM sys.tables AS t
JOIN sys.extended_properties AS ep ON ep.class = 1 AND ep.major_id = t.object_id AND ep.minor_id = 0
WHERE t.is_ms_shipped = 0 AND t.schema_id = SCHEMA_ID(N'dbo');

INSERT @lines
SELECT 2, t.name, 6, 0, N'',
       N'{"kind":"fullTextIndex","table":"' + STRING_ESCAPE(t.name, 'json') +
       N'","fullTextCatalog":"' + STRING_ESCAPE(c.name, 'json') + N'","columns":[' +
       COALESCE((SELECT STRING_AGG(N'"' + STRING_ESCAPE(col.name, 'json') + N'"', N',')
                        WITHIN GROUP (ORDER BY col.column_id)
                 FROM sys.fulltext_index_columns AS fic
                 JOIN sys.columns AS col
                   ON col.object_id = fic.object_id AND col.column_id = fic.column_id
                 WHERE fic.object_id = t.object_id), N'') + N']}'
FROM sys.tables AS t
JOIN sys.fulltext_indexes AS fi ON fi.object_id = t.object_id
JOIN sys.fulltext_catalogs AS c ON c.fulltext_catalog_id = fi.fulltext_catalog_id
WHERE t.is_ms_shipped = 0 AND t.schema_id = SCHEMA_ID(N'dbo');

-- User-defined types: an alias type's base, a table type's columns.
INSERT @lines
SELECT 3, N'', 0, 0, ut.name,
       N'{"kind":"type","catalog":' + @catalog + N',"name":"' + STRING_ESCAPE(ut.name, 'json') +
       N'","text":"' +
       STRING_ESCAPE(CASE WHEN ut.is_table_type = 1
                          THEN N'AS TABLE (' +
                               (SELECT STRING_AGG(c.name + N' ' + UPPER(TYPE_NAME(c.system_type_id)) +
                                                  CASE WHEN c.is_nullable = 1 THEN N' NULL'
                                                       ELSE N' NOT NULL' END, N', ')
                                       WITHIN GROUP (ORDER BY c.column_id)
                                FROM sys.table_types AS tt
                                JOIN sys.columns AS c ON c.object_id = tt.type_table_object_id
                                WHERE tt.user_type_id = ut.user_type_id) + N')' + NCHAR(10)
                          ELSE N'FROM ' + UPPER(TYPE_NAME(ut.system_type_id)) + NCHAR(10) END,
                     'json') + N'"}'
FROM sys.types AS ut
WHERE ut.is_user_defined = 1 AND ut.schema_id = SCHEMA_ID(N'dbo');

-- Procedures and triggers: the definition after its CREATE line.
INSERT @lines
SELECT 4, N'', 0, 0, p.name,
       N'{"kind":"procedure","catalog":' + @catalog + N',"name":"' + STRING_ESCAPE(p.name, 'json') +
       N'","text":"' +
       STRING_ESCAPE(SUBSTRING(m.definition, CHARINDEX(NCHAR(10), m.definition + NCHAR(10)) + 1,
                               LEN(m.definition + N'x')), 'json') + N'"}'
FROM sys.procedures AS p
JOIN sys.sql_modules AS m ON m.object_id = p.object_id
WHERE p.is_ms_shipped = 0 AND p.schema_id = SCHEMA_ID(N'dbo');

INSERT @lines
SELECT 5, N'', 0, 0, tr.name,
       N'{"kind":"trigger","catalog":' + @catalog + N',"name":"' + STRING_ESCAPE(tr.name, 'json') +
       N'","table":"' + STRING_ESCAPE(OBJECT_NAME(tr.parent_id), 'json') + N'","event":"' +
       CASE WHEN tr.is_instead_of_trigger = 1 THEN N'INSTEAD OF ' ELSE N'AFTER ' END +
       (SELECT TOP (1) te.type_desc FROM sys.trigger_events AS te
        WHERE te.object_id = tr.object_id ORDER BY te.type) +
       N'","text":"' +
       STRING_ESCAPE(SUBSTRING(m.definition, CHARINDEX(NCHAR(10), m.definition + NCHAR(10)) + 1,
                               LEN(m.definition + N'x')), 'json') + N'"}'
FROM sys.triggers AS tr
JOIN sys.sql_modules AS m ON m.object_id = tr.object_id
WHERE tr.parent_class = 1 AND tr.is_ms_shipped = 0;

-- What the schema never declares: defaults and check constraints.
INSERT @lines
SELECT 6, N'', 0, 0, o.name,
       N'{"kind":"unowned","catalog":' + @catalog + N',"table":"' +
       STRING_ESCAPE(OBJECT_NAME(o.parent_object_id), 'json') + N'","object":"' +
       CASE o.type WHEN 'D' THEN N'default' ELSE N'check constraint' END + N'","name":"' +
       STRING_ESCAPE(o.name, 'json') + N'"}'
FROM sys.objects AS o
WHERE o.type IN ('D', 'C') AND o.is_ms_shipped = 0;

-- One result set, one line a row: the array's brackets around the objects, a
-- comma after each object but the last.
WITH numbered AS
(
    SELECT nGroup, strTable, nPart, nOrder, strName,
           strLine + CASE WHEN ROW_NUMBER() OVER (ORDER BY nGroup, strTable, nPart, nOrder, strName)
                               < COUNT(*) OVER () THEN N',' ELSE N'' END AS strLine
    FROM @lines
)
SELECT everything.strLine
FROM
(
    SELECT -1 AS nGroup, N'' AS strTable, 0 AS nPart, 0 AS nOrder, N'' AS strName, N'[' AS strLine
    UNION ALL
    SELECT nGroup, strTable, nPart, nOrder, strName, strLine FROM numbered
    UNION ALL
    SELECT 99, N'', 0, 0, N'', N']'
) AS everything
ORDER BY everything.nGroup, everything.strTable, everything.nPart, everything.nOrder,
         everything.strName;
