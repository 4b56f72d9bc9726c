#!/usr/bin/env python3
"""Writes a realistic schema of N tables, split over several files joined by
INCLUDE_SCHEMA, for measuring the compiler.

usage: generate_schema.py N OUTPUT_DIR [--parts K] [--flatbuffers]

Writes OUTPUT_DIR/main.sch (which includes part1.sch ... partK.sch) and, with
--flatbuffers, OUTPUT_DIR/equivalent.fbs with the same tables and field counts.
"""
import argparse
import os

COLUMNS = [
    # directive, member type or size, FlatBuffers type
    ("INT_FIELD", "uint64", "ulong"),
    ("INT_FIELD", "uint32", "uint"),
    ("INT_FIELD", "int16", "short"),
    ("INT_FIELD", "RTime32", "uint"),
    ("STR_FIELD", "32", "string"),
    ("VAR_CHAR_FIELD", "256", "string"),
    ("NVAR_CHAR_FIELD", "64", "string"),
    ("BYTE_FIELD", "16", "[ubyte]"),
    ("VAR_BYTE_FIELD", "1024", "[ubyte]"),
    ("BIN_FIELD", "Vector3_t", "[ubyte]"),
    ("TEXT_FIELD", None, "string"),
    ("IMAGE_FIELD", None, "[ubyte]"),
]


def table_text(index):
    name = "Table%d" % index
    lines = ["// Rows of %s, one per thing the service tracks." % name,
             "START_TABLE(k_ESchemaCatalogMain,%s,TABLE_PROP_NORMAL)" % name]
    fields = []
    for number, (directive, third, _) in enumerate(COLUMNS):
        field = "Col%d" % number
        fields.append(field)
        params = [field, field] + ([third] if third else [])
        lines.append("\t%s(%s)\t\t// column %d of %s" % (directive, ",".join(params), number, name))
    lines += [
        "\tPRIMARY_KEY_CLUSTERED(90,Col0)",
        "\tINDEX_FIELD(ByCol1,Col1)",
        "\tUNIQUE_FIELDS(ByCol2Col3,Col2,Col3)",
        "\tINDEX_INCLUDES(ByCol1,Col4,Col5)",
        "\tCOMPRESS_INDEX(ByCol1,PAGE)",
        "\tCOMPRESS_INDEX(PK,ROW)",
        "\tFOREIGN_KEY_CONSTRAINT(FK_%s_Owner,Col1,Table0,Col1,"
        "k_EForeignKeyActionCascade,k_EForeignKeyActionNoAction)" % name,
        "\tWIPE_TABLE_BETWEEN_TESTS(k_EWipePolicyWipeForAllTests)",
        "\tPARTITION_INTERVAL(k_EPartitionIntervalDaily)",
        "\tPARTITION_KEEP(30)",
        "\tOWNING_APPLICATION(440)",
        "END_TABLE",
        "",
    ]
    if index % 50 == 49:
        if index % 100 == 49:
            lines += ["BEGIN_TRIGGER_AFTER(k_ESchemaCatalogMain,Insert,%s,trg%s)" % (name, name),
                      "UPDATE %s SET Col3 = GETUTCDATE() WHERE Col0 IN ( SELECT Col0 FROM inserted )"
                      % name,
                      "END_TRIGGER", ""]
        else:
            lines += ["BEGIN_PROCEDURE(k_ESchemaCatalogMain,spPurge%s)" % name,
                      "DELETE FROM %s WHERE Col3 < DATEADD( day, -30, GETUTCDATE() )" % name,
                      "END_PROCEDURE", ""]
    return "\n".join(lines) + "\n"


def stats_text(index):
    name = "StatsBench%d" % index
    lines = ["START_TABLE_STATS(%s)" % name]
    for number in range(6):
        lines.append("\tSTAT_FIELD(Stat%d,uint32,k_EAggrSum,k_EAccumSum,k_EParseInt)\t// figure %d"
                     % (number, number))
    lines += ["END_TABLE", ""]
    return "\n".join(lines) + "\n"


def flatbuffers_text(count):
    out = ["// The same tables and field counts as the schema, for comparison.",
           "namespace bench;", ""]
    for index in range(count):
        out.append("table Table%d {" % index)
        for number, (_, _, fbs_type) in enumerate(COLUMNS):
            out.append("  col%d:%s;" % (number, fbs_type))
        out.append("}")
        out.append("")
    out.append("root_type Table0;")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("count", type=int)
    parser.add_argument("output_dir")
    parser.add_argument("--parts", type=int, default=4)
    parser.add_argument("--flatbuffers", action="store_true")
    args = parser.parse_args()

    os.makedirs(args.output_dir, exist_ok=True)
    per_part = (args.count + args.parts - 1) // args.parts
    main_lines = ["// Benchmark schema of %d tables." % args.count, "START_SCHEMA(Boreal)", ""]
    for part in range(args.parts):
        first, last = part * per_part, min(args.count, (part + 1) * per_part)
        with open(os.path.join(args.output_dir, "part%d.sch" % (part + 1)), "w") as out:
            for index in range(first, last):
                out.write(table_text(index))
        main_lines.append("INCLUDE_SCHEMA(part%d.sch)" % (part + 1))
    main_lines.append("")
    with open(os.path.join(args.output_dir, "main.sch"), "w") as out:
        out.write("\n".join(main_lines) + "\n")
        out.write(stats_text(0))
        out.write(stats_text(1))
    if args.flatbuffers:
        with open(os.path.join(args.output_dir, "equivalent.fbs"), "w") as out:
            out.write(flatbuffers_text(args.count))


if __name__ == "__main__":
    main()
