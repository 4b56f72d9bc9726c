#!/usr/bin/env python3
"""Measures tablewright-lsp the way an editor uses it: opens one schema document of
N tables, then makes one-character edits and times each until the server has
published the diagnostics of the new text, asks for the outline (document
symbols) as editors do after every change, and times an edit sent while an
outline is being made. Prints figures; asserts nothing.

usage: lsp_bench.py [path/to/tablewright-lsp] [--sizes 1000 10000] [--edits 7]
                    [--soak 1000] [--compiler path/to/tablewright]

The document is the benchmark schema of generate_schema.py in one file. Memory is
the server's peak resident size (VmHWM) after the edits and outlines, also per
byte of the document. --soak N makes N more edits, each followed by an outline,
on the first size and prints the resident size (VmRSS) every N/10 edits. For
scale, the compiler's own wall time on the same file is measured in the same
minutes: the machine's speed changes from one minute to the next.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPT_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, SCRIPT_DIR)
import generate_schema  # noqa: E402


def response_id(body):
    """The id of a response, read from its text without decoding it; None for a
    notification. The id stands before the result, whatever order the keys have."""
    match = re.match(rb'\{[^{]*"id":(\d+)[,}]', body[:200])
    return int(match.group(1)) if match and b'"method"' not in body[:match.end()] else None


class Client:
    def __init__(self, server):
        self.proc = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 1

    def send(self, method, params, request=False, flush=True):
        message = {"jsonrpc": "2.0", "method": method, "params": params}
        if request:
            message["id"] = self.next_id
            self.next_id += 1
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        if flush:
            self.proc.stdin.flush()
        return message.get("id")

    def receive(self):
        return json.loads(self.receive_raw())

    def receive_raw(self):
        length = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise EOFError("the server ended")
            line = line.strip()
            if not line:
                break
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
        body = self.proc.stdout.read(length)
        # The server's part ends here; decoding the JSON is the client's.
        self.received_at = time.perf_counter()
        return body

    def wait_for(self, predicate, skip_replies_over=None):
        """The first message that predicate accepts; with skip_replies_over, replies
        longer than that many bytes are passed over undecoded (they are not waited
        for, and Python's JSON decoder would take ten times the server's time)."""
        while True:
            body = self.receive_raw()
            if (skip_replies_over is not None and len(body) > skip_replies_over
                    and response_id(body) is not None):
                continue
            message = json.loads(body)
            if predicate(message):
                return message

    def status_kb(self, field):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def close(self):
        request = self.send("shutdown", None, request=True)
        self.wait_for(lambda m: m.get("id") == request)
        self.send("exit", None)
        self.proc.wait(timeout=30)


def schema_text(count):
    text = ["START_SCHEMA(Boreal)\n"]
    text += [generate_schema.table_text(index) for index in range(count)]
    return "".join(text)


def compiler_ms(compiler, path, work, runs=5):
    times = []
    for _ in range(runs):
        for name in ("out.cpp", "out.h"):
            if os.path.exists(os.path.join(work, name)):
                os.remove(os.path.join(work, name))
        start = time.perf_counter()
        subprocess.run([compiler, path, "out.cpp", "out.h"], cwd=work, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


class Session:
    """One server with the document of `count` tables open."""

    def __init__(self, server, text, path):
        self.uri = "file://" + path
        self.text = text
        self.version = 1
        self.client = Client(server)
        request = self.client.send("initialize", {"processId": None, "rootUri": None,
                                                  "capabilities": {}}, request=True)
        self.client.wait_for(lambda m: m.get("id") == request)
        self.client.send("initialized", {})
        start = time.perf_counter()
        self.client.send("textDocument/didOpen", {"textDocument": {
            "uri": self.uri, "languageId": "tablewright", "version": 1, "text": text}})
        self.client.wait_for(self.published)
        self.open_ms = (time.perf_counter() - start) * 1000
        # Edits go into the comment of the middle table.
        count = text.count("START_TABLE(")
        self.edit_line = text[:text.index("// Rows of Table%d," % (count // 2))].count("\n")

    def published(self, message):
        return (message.get("method") == "textDocument/publishDiagnostics"
                and message["params"]["uri"] == self.uri)

    def send_edit(self, flush=True):
        """One character typed in, or taken out again."""
        typing = self.version % 2 == 1
        end = 3 if typing else 4
        change = {"range": {"start": {"line": self.edit_line, "character": 3},
                            "end": {"line": self.edit_line, "character": end}},
                  "text": "x" if typing else ""}
        self.version += 1
        self.client.send("textDocument/didChange", {
            "textDocument": {"uri": self.uri, "version": self.version},
            "contentChanges": [change]}, flush=flush)

    def edit_ms(self, flush=True):
        start = time.perf_counter()
        self.send_edit(flush)
        self.client.wait_for(self.published, skip_replies_over=1000000)
        return (time.perf_counter() - start) * 1000

    def outline(self, decode=True):
        """Milliseconds to the outline's reply, its size in bytes and its table count."""
        start = time.perf_counter()
        request = self.client.send("textDocument/documentSymbol",
                                   {"textDocument": {"uri": self.uri}}, request=True)
        if not decode:
            # Python's JSON decoder would take ten times the server's time.
            while response_id(self.client.receive_raw()) != request:
                pass
            return (self.client.received_at - start) * 1000, None, None
        reply = self.client.wait_for(lambda m: m.get("id") == request)
        elapsed = (self.client.received_at - start) * 1000
        return elapsed, len(json.dumps(reply["result"], separators=(",", ":"))), len(reply["result"])

    def edit_during_outline_ms(self, cancel=False):
        """From an edit sent right after an outline request to its diagnostics; with
        cancel, the outline is cancelled right after the edit, as editors do."""
        start = time.perf_counter()
        request = self.client.send("textDocument/documentSymbol",
                                   {"textDocument": {"uri": self.uri}}, request=True, flush=False)
        self.send_edit(flush=not cancel)
        if cancel:
            self.client.send("$/cancelRequest", {"id": request})
        self.client.wait_for(self.published, skip_replies_over=1000000)
        return (time.perf_counter() - start) * 1000


def measure(server, compiler, count, edits, soak, work):
    text = schema_text(count)
    path = os.path.join(work, "bench%d.sch" % count)
    with open(path, "w") as out:
        out.write(text)
    session = Session(server, text, path)
    edit_times = [session.edit_ms() for _ in range(edits)]
    outlines = [session.outline() for _ in range(3)]
    during = statistics.median(session.edit_during_outline_ms() for _ in range(3))
    cancelled = statistics.median(session.edit_during_outline_ms(True) for _ in range(3))
    soak_rows = []
    for edit in range(soak):
        session.send_edit()
        session.outline(decode=False)
        if (edit + 1) % max(soak // 10, 1) == 0:
            soak_rows.append((edit + 1, session.client.status_kb("VmRSS")))
    peak_kb = session.client.status_kb("VmHWM")
    session.client.close()
    return {
        "size": len(text), "open_ms": session.open_ms,
        "edit_ms": statistics.median(edit_times),
        "outline_ms": statistics.median(o[0] for o in outlines),
        "outline_bytes": outlines[0][1], "outline_tables": outlines[0][2],
        "during_ms": during, "cancel_ms": cancelled, "peak_kb": peak_kb, "soak": soak_rows,
        "compiler_ms": compiler_ms(compiler, path, work),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server", nargs="?",
                        default=os.path.join(SCRIPT_DIR, "..", "build", "bin", "tablewright-lsp"))
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000])
    parser.add_argument("--edits", type=int, default=7)
    parser.add_argument("--soak", type=int, default=1000)
    parser.add_argument("--compiler",
                        default=os.path.join(SCRIPT_DIR, "..", "build", "bin", "tablewright"))
    args = parser.parse_args()

    print("server: %s" % os.path.realpath(args.server))
    print("load average: %.1f %.1f %.1f" % os.getloadavg())
    print("%8s %10s %9s %9s %11s %10s %10s %10s %9s %9s %12s"
          % ("tables", "doc_bytes", "open_ms", "edit_ms", "outline_ms", "outline_MB",
             "during_ms", "cancel_ms", "peak_MB", "B_per_B", "compiler_ms"))
    by_size = {}
    with tempfile.TemporaryDirectory() as work:
        for index, count in enumerate(args.sizes):
            row = measure(args.server, os.path.realpath(args.compiler), count, args.edits,
                          args.soak if index == 0 else 0, work)
            by_size[count] = row["edit_ms"]
            print("%8d %10d %9.1f %9.1f %11.1f %10.1f %10.1f %10.1f %9.1f %9.1f %12.1f"
                  % (count, row["size"], row["open_ms"], row["edit_ms"], row["outline_ms"],
                     row["outline_bytes"] / 1e6, row["during_ms"], row["cancel_ms"],
                     row["peak_kb"] / 1024,
                     row["peak_kb"] * 1024 / row["size"], row["compiler_ms"]))
            for edits, rss_kb in row["soak"]:
                print("%8s after %5d edits and outlines: resident %.1f MB, %.1f bytes per "
                      "document byte" % ("", edits, rss_kb / 1024, rss_kb * 1024 / row["size"]))
    print("load average: %.1f %.1f %.1f" % os.getloadavg())
    print()
    print("edit_ms = median time from a one-character didChange to its publishDiagnostics")
    print("outline_ms = median time from a documentSymbol request to the last byte of its reply")
    print("             (the client's own JSON decoding not counted); outline_MB the reply")
    print("during_ms = from an edit sent just after an outline request to its diagnostics")
    print("cancel_ms = the same when the outline request is cancelled right after the edit")
    print("peak_MB = the server's peak resident memory (VmHWM); B_per_B = peak per document byte")
    print("compiler_ms = the compiler's median wall time on the same file, for scale")
    sizes = sorted(by_size)
    for small, large in zip(sizes, sizes[1:]):
        print("growth from %d to %d tables: %.2fx the edit time for %.0fx the tables"
              % (small, large, by_size[large] / by_size[small], large / small))


if __name__ == "__main__":
    main()
