#!/usr/bin/env python3
"""Measures tablewright-lsp the way an editor uses it: opens one schema document of
N tables, then makes one-character edits and times each until the server has
published the diagnostics of the new text. Prints figures; asserts nothing.

usage: lsp_bench.py [path/to/tablewright-lsp] [--sizes 10000 100000] [--edits 7]
                    [--compiler path/to/tablewright]

The document is the benchmark schema of generate_schema.py in one file. Memory is
the server's peak resident size (VmHWM) after the edits. For scale, the compiler's
own wall time on the same file is measured in the same minutes: the machine's
speed changes from one minute to the next.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPT_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, SCRIPT_DIR)
import generate_schema  # noqa: E402


class Client:
    def __init__(self, server):
        self.proc = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 1

    def send(self, method, params, request=False):
        message = {"jsonrpc": "2.0", "method": method, "params": params}
        if request:
            message["id"] = self.next_id
            self.next_id += 1
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()
        return message.get("id")

    def receive(self):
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
        return json.loads(self.proc.stdout.read(length))

    def wait_for(self, predicate):
        while True:
            message = self.receive()
            if predicate(message):
                return message

    def peak_kb(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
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


def measure(server, compiler, count, edits, work):
    text = schema_text(count)
    path = os.path.join(work, "bench%d.sch" % count)
    with open(path, "w") as out:
        out.write(text)
    uri = "file://" + path
    client = Client(server)
    request = client.send("initialize", {"processId": None, "rootUri": None, "capabilities": {}},
                          request=True)
    client.wait_for(lambda m: m.get("id") == request)
    client.send("initialized", {})

    def published(message):
        return (message.get("method") == "textDocument/publishDiagnostics"
                and message["params"]["uri"] == uri)

    start = time.perf_counter()
    client.send("textDocument/didOpen", {"textDocument": {
        "uri": uri, "languageId": "tablewright", "version": 1, "text": text}})
    client.wait_for(published)
    open_ms = (time.perf_counter() - start) * 1000

    # One character typed into the comment of the middle table, then taken out.
    line = text[:text.index("// Rows of Table%d," % (count // 2))].count("\n")
    times = []
    for edit in range(edits):
        change = ({"range": {"start": {"line": line, "character": 3},
                             "end": {"line": line, "character": 3}}, "text": "x"}
                  if edit % 2 == 0 else
                  {"range": {"start": {"line": line, "character": 3},
                             "end": {"line": line, "character": 4}}, "text": ""})
        start = time.perf_counter()
        client.send("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": edit + 2}, "contentChanges": [change]})
        client.wait_for(published)
        times.append((time.perf_counter() - start) * 1000)
    peak_kb = client.peak_kb()
    client.close()
    return len(text), open_ms, statistics.median(times), peak_kb, compiler_ms(compiler, path, work)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server", nargs="?",
                        default=os.path.join(SCRIPT_DIR, "..", "build", "bin", "tablewright-lsp"))
    parser.add_argument("--sizes", type=int, nargs="+", default=[10000, 100000])
    parser.add_argument("--edits", type=int, default=7)
    parser.add_argument("--compiler",
                        default=os.path.join(SCRIPT_DIR, "..", "build", "bin", "tablewright"))
    args = parser.parse_args()

    print("server: %s" % os.path.realpath(args.server))
    print("%8s %10s %9s %9s %9s %12s" % ("tables", "doc_bytes", "open_ms", "edit_ms", "peak_MB",
                                         "compiler_ms"))
    by_size = {}
    with tempfile.TemporaryDirectory() as work:
        for count in args.sizes:
            size, open_ms, edit_ms, peak_kb, compile_ms = measure(
                args.server, os.path.realpath(args.compiler), count, args.edits, work)
            by_size[count] = edit_ms
            print("%8d %10d %9.1f %9.1f %9.1f %12.1f"
                  % (count, size, open_ms, edit_ms, peak_kb / 1024, compile_ms))
    print()
    print("edit_ms = median time from a one-character didChange to its publishDiagnostics")
    print("peak_MB = the server's peak resident memory (VmHWM)")
    print("compiler_ms = the compiler's median wall time on the same file, for scale")
    sizes = sorted(by_size)
    for small, large in zip(sizes, sizes[1:]):
        print("growth from %d to %d tables: %.2fx the edit time for %.0fx the tables"
              % (small, large, by_size[large] / by_size[small], large / small))


if __name__ == "__main__":
    main()
