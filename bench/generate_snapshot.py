#!/usr/bin/env python3
"""Writes two schema snapshots of N tables, as a build writes them, for measuring
tablewright-upgrade: a release and the next one.

usage: generate_snapshot.py N OUTPUT_DIR

Writes OUTPUT_DIR/from.snapshot.json and OUTPUT_DIR/to.snapshot.json. Every table
has the twelve columns of generate_schema.py (with their member types), a
clustered primary key, an index with included columns, a unique index of two
columns and a cascading foreign key to a table before it; every 50th table has a
trigger or a procedure. The next release adds a column to every tenth table,
widens a column of every tenth table (another tenth), adds an index to every
tenth table (another tenth), changes every second procedure's text and adds one
table in a hundred, so that the upgrade plans steps of every safe kind and
refuses none.
"""
import json
import os
import sys

COLUMNS = [
    # member type, SQL type
    ("k_ETypeUINT64", "BIGINT"),
    ("k_ETypeUINT32", "BIGINT"),
    ("k_ETypeINT16", "SMALLINT"),
    ("k_ETypeRTime32", "BIGINT"),
    ("k_ETypeString", "CHAR(32)"),
    ("k_ETypeVarChar", "VARCHAR(256)"),
    ("k_ETypeNVarChar", "NVARCHAR(64)"),
    ("k_ETypeBinary", "BINARY(16)"),
    ("k_ETypeVarBinary", "VARBINARY(1024)"),
    ("k_ETypeBinary", "BINARY(12)"),
    ("k_ETypeText", "VARCHAR(MAX)"),
    ("k_ETypeImage", "VARBINARY(MAX)"),
]


def line(**fields):
    return json.dumps(fields, separators=(",", ":"), ensure_ascii=False)


def column(table, name, member, sql_type):
    return line(kind="column", table=table, name=name, type=sql_type, null=False,
                identity=False, member=member)


def index(table, name, unique, columns, included, compression):
    return line(kind="index", table=table, name=name, unique=unique, clustered=False,
                fillFactor=0, compression=compression, columns=columns, included=included)


def table_lines(i, next_release):
    name = "Table%d" % i
    lines = [line(kind="table", catalog="Main", name=name,
                  options={"wipePolicy": "WipeForAllTests", "partitionInterval": "Daily"})]
    for number, (member, sql_type) in enumerate(COLUMNS):
        if next_release and number == 5 and i % 10 == 3:
            sql_type = "VARCHAR(512)"
        lines.append(column(name, "Col%d" % number, member, sql_type))
    if next_release and i % 10 == 1:
        lines.append(column(name, "Col12", "k_ETypeINT32", "INT"))
    lines.append(line(kind="primaryKey", table=name, name="PK_" + name, clustered=True,
                      fillFactor=90, compression="ROW", columns=["Col0"]))
    lines.append(index(name, "ByCol1", False, ["Col1"], ["Col4", "Col5"], "PAGE"))
    lines.append(index(name, "ByCol2Col3", True, ["Col2", "Col3"], [], "NONE"))
    if next_release and i % 10 == 5:
        lines.append(index(name, "ByCol6", False, ["Col6"], [], "NONE"))
    if i > 0:
        lines.append(line(kind="foreignKey", table=name, name="FK_%s_Owner" % name,
                          column="Col1", references="Table%d" % (i // 10),
                          referencedColumn="Col0", onDelete="CASCADE", onUpdate="NO ACTION"))
    return lines


def code_lines(i, next_release):
    name = "Table%d" % i
    if (i // 50) % 2 == 0:
        return [line(kind="trigger", catalog="Main", name="TR_%s_Insert" % name, table=name,
                     event="AFTER INSERT",
                     text="\nAS\nSET NOCOUNT ON;\nUPDATE [dbo].[%s] SET [Col2] = 0 "
                          "WHERE [Col0] IN (SELECT [Col0] FROM inserted);\n" % name)]
    body = "SELECT [Col0], [Col1] FROM [dbo].[%s] WHERE [Col0] = @id;" % name
    if next_release and (i // 100) % 2 == 1:
        body = "SELECT [Col0], [Col1], [Col2] FROM [dbo].[%s] WHERE [Col0] = @id;" % name
    return [line(kind="procedure", catalog="Main", name="Get%s" % name,
                 text="\n@id BIGINT\nAS\nSET NOCOUNT ON;\n%s\n" % body)]


def snapshot_text(n, next_release):
    tables = n + (n // 100 if next_release else 0)
    lines = [line(snapshot=1, ftsEnabled=False)]
    for i in range(tables):
        lines += table_lines(i, next_release)
    for i in range(0, tables, 50):
        lines += code_lines(i, next_release)
    return "[\n" + ",\n".join(lines) + "\n]\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    n = int(sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for file_name, next_release in (("from.snapshot.json", False), ("to.snapshot.json", True)):
        with open(os.path.join(out, file_name), "w", encoding="utf-8", newline="\n") as f:
            f.write(snapshot_text(n, next_release))


if __name__ == "__main__":
    main()
