"""Runs the end-to-end benchmarks, reads the micro-benchmarks' JSON results
and prints one Markdown table of figures, baselines, ratios and goals.

Usage: report.py --vuegen BIN --rusage-exec BIN --data DIR [--micro DIR] [--smoke]
                 [--only GROUP,...]
With --smoke: small sizes, one repetition, goals shown but not checked.
Exit status 1 when a goal is missed (not with --smoke).
"""

import argparse
import json
import os
import sys

import models_file
import scenarios

FULL = dict(listing_bytes=100_000_000, memory_structs=1000,
            memory_small=1_000_000, memory_large=100_000_000,
            start_structs=1000, short_list=100, long_list=100_000, keys=200,
            generated=1000, scale_fields=400, scale_small=500,
            scale_large=2000, chain=20_000, repetitions=7)
SMOKE = dict(listing_bytes=2_000_000, memory_structs=50,
             memory_small=100_000, memory_large=2_000_000,
             start_structs=100, short_list=100, long_list=2000, keys=10,
             generated=20, scale_fields=40, scale_small=10, scale_large=40,
             chain=500, repetitions=1)
MIB = 1024  # KiB


def ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def us(seconds):
    return f"{seconds * 1e6:.0f} µs"


class Table:
    def __init__(self, check):
        self.rows = []
        self.missed = []
        self.check = check

    def add(self, number, what, figure, baseline, ratio, goal="", met=None):
        verdict = "" if met is None else ("yes" if met else "**no**")
        if met is False and self.check:
            self.missed.append(what)
        self.rows.append((number, what, figure, baseline, ratio, goal, verdict))

    def print(self):
        head = ("#", "Benchmark", "vuegen", "Baseline", "Ratio", "Goal", "Met")
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        for row in self.rows:
            print("| " + " | ".join(str(c) for c in row) + " |")


def data_file(setup, name, **kwargs):
    return models_file.ensure(os.path.join(setup.data, name), **kwargs)


def listing_rows(table, setup, sizes, groups=0):
    """The listing of a large file; with `groups`, of one whose structs all
    stand in type groups of that many, which it reads line by line."""
    if groups:
        path = data_file(setup, "listing-groups.go",
                         target_bytes=sizes["listing_bytes"], groups=groups)
    else:
        path = data_file(setup, "listing.go",
                         target_bytes=sizes["listing_bytes"])
    r = scenarios.listing_throughput(setup, path)
    what = f"Listing, {r['bytes'] / 1e6:.0f} MB, {r['structs']:,} structs"
    if groups:
        what += f" in type groups of {groups}"
    table.add(1, f"{what}: start to form on screen", ms(r["screen"]),
              f"grep -c: {ms(r['grep'])}", f"{r['screen'] / r['grep']:.2f}x",
              "≤ 1.5x", r["screen"] <= 1.5 * r["grep"])
    if not groups:
        table.add(1, f"{what}: start to exit after Ctrl-C", ms(r["exit"]),
                  f"grep -c: {ms(r['grep'])}",
                  f"{r['exit'] / r['grep']:.2f}x")
        mb = r["bytes"] / 1e6
        table.add(1, "Listing throughput", f"{mb / r['screen']:.0f} MB/s",
                  f"grep -c: {mb / r['grep']:.0f} MB/s", "")
    rss = "Peak RSS of the listing run" + (", type groups" if groups else "")
    table.add(1, rss, f"{r['rss'] / MIB:.1f} MiB",
              f"grep -c: {r['grep_rss'] / MIB:.1f} MiB", "")


def memory_rows(table, setup, sizes, groups=0):
    """Peak RSS of a large and a small file with the same structs; with
    `groups`, standing in type groups of that many."""
    structs = sizes["memory_structs"]
    files = {}
    for size in ("small", "large"):
        name = f"memory-groups-{size}.go" if groups else f"memory-{size}.go"
        options = {"groups": groups} if groups else {}
        files[size] = data_file(setup, name, structs=structs,
                                target_bytes=sizes[f"memory_{size}"],
                                **options)
    r = scenarios.peak_memory(setup, files["small"], files["large"], structs)
    diff = r["large"] - r["small"]
    where = " in type groups," if groups else " in"
    table.add(2, f"Peak RSS, {structs:,} structs{where} "
              f"{r['large_bytes'] / 1e6:.0f} MB vs {r['small_bytes'] / 1e6:.1f} MB",
              f"{r['large'] / MIB:.2f} MiB", f"{r['small'] / MIB:.2f} MiB",
              f"{diff / MIB:+.2f} MiB", "within 1 MiB", abs(diff) <= MIB)


def listing_groups_rows(table, setup, sizes):
    listing_rows(table, setup, sizes, groups=20)
    memory_rows(table, setup, sizes, groups=20)


def listing_functions_rows(table, setup, sizes, functions=4):
    """The listing of a large file made mostly of functions, which it lexes
    through: every brace, quote, comment and raw string counts."""
    path = data_file(setup, "listing-functions.go",
                     target_bytes=sizes["listing_bytes"], functions=functions)
    r = scenarios.listing_throughput(setup, path, models_file.structs_in(path))
    what = (f"Listing, {r['bytes'] / 1e6:.0f} MB, {r['structs']:,} structs "
            f"and {functions} functions after each")
    table.add(1, f"{what}: start to form on screen", ms(r["screen"]),
              f"grep -c: {ms(r['grep'])}", f"{r['screen'] / r['grep']:.2f}x",
              "≤ 1.5x", r["screen"] <= 1.5 * r["grep"])
    table.add(1, "Peak RSS of the listing run, functions",
              f"{r['rss'] / MIB:.1f} MiB",
              f"grep -c: {r['grep_rss'] / MIB:.1f} MiB", "")


def start_up_rows(table, setup, sizes):
    structs = sizes["start_structs"]
    path = data_file(setup, "start-up.go", structs=structs)
    r = scenarios.start_up(setup, path, structs)
    for tool in ("dialog", "whiptail"):
        table.add(3, f"Start-up to form, {structs:,} items", ms(r["vuegen"]),
                  f"{tool} --checklist: {ms(r[tool])}",
                  f"{r['vuegen'] / r[tool]:.2f}x", "≤ 1.0x",
                  r["vuegen"] <= r[tool])
    faster = min(r["dialog"], r["whiptail"])
    table.add(3, f"Start-up to form, {structs:,} items, against the faster",
              ms(r["vuegen"]), f"{ms(faster)}", f"{r['vuegen'] / faster:.2f}x",
              "≤ 0.5x", r["vuegen"] <= 0.5 * faster)
    table.add(3, "Start-up floor: echo of the row vuegen draws last",
              ms(r["floor"]), f"faster checklist: {ms(faster)}",
              f"{r['floor'] / faster:.2f}x")


def long_list_rows(table, setup, sizes):
    short, long = sizes["short_list"], sizes["long_list"]
    short_path = data_file(setup, "short-list.go", structs=short, fields=3)
    long_path = data_file(setup, "long-list.go", structs=long, fields=3)
    r = scenarios.long_list(setup, short_path, short, long_path, long,
                            sizes["keys"])
    s, l = r["short"], r["long"]
    table.add(4, f"First screen, {long:,} vs {short:,} structs",
              ms(l["first"]), ms(s["first"]), f"{l['first'] / s['first']:.2f}x")
    for key, label in (("move", "Tab / Shift-Tab"), ("tick", "Space")):
        ratio = l[key] / s[key]
        table.add(4, f"{label} at the end of the list, key to redraw",
                  us(l[key]), us(s[key]), f"{ratio:.2f}x",
                  "same (≤ 1.2x)", ratio <= 1.2)


def generation_rows(table, setup, sizes):
    structs = sizes["generated"]
    path = data_file(setup, "generation.go", structs=structs, fields=10)
    r = scenarios.generation(setup, path, structs)
    table.add(5, f"Generation, {structs:,} models x 10 fields, all ticked",
              ms(r["vuegen"]), f"cat > /dev/null x {structs:,}: {ms(r['cat'])}",
              f"{r['vuegen'] / r['cat']:.2f}x", "≤ 1.0x",
              r["vuegen"] <= r["cat"])


def generation_scale_rows(table, setup, sizes):
    fields = sizes["scale_fields"]
    small, large = sizes["scale_small"], sizes["scale_large"]
    paths = {n: data_file(setup, f"generation-{n}x{fields}.go", structs=n,
                          fields=fields) for n in (small, large)}
    r = scenarios.generation_scale(setup, paths[small], small, paths[large],
                                   large)
    ratio = r["large"] / r["small"]
    table.add(5, f"Generation, every model of {large:,} vs {small:,} structs "
              f"x {fields} fields, whole runs", ms(r["large"]), ms(r["small"]),
              f"{ratio:.2f}x", f"≤ {large / small * 1.125:.1f}x "
              f"(linear: {large / small:.0f}x)",
              ratio <= large / small * 1.125)


def chain_rows(table, setup, sizes):
    levels = sizes["chain"]
    path = data_file(setup, "chain.go", chain=levels)
    r = scenarios.chain_generation(setup, path, levels)
    ratio = r["generated"] / r["listed"]
    table.add(5, f"Generation of S0 embedding a chain of {levels:,} structs "
              f"({os.path.getsize(path) / 1e3:.0f} KB), whole run",
              ms(r["generated"]), f"listing and quit: {ms(r['listed'])}",
              f"{ratio:.2f}x", "≤ 3x", ratio <= 3)


def rate(entry):
    if "bytes_per_second" in entry:
        return f"{entry['bytes_per_second'] / 1e6:,.0f} MB/s"
    return f"{entry['items_per_second']:,.0f} /s"


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    chosen = {}
    for run in runs:
        if run.get("aggregate_name", "median") == "median":
            chosen[run["run_name"]] = run
    return chosen


# (file, baseline, [(benchmark, description, unit of items)])
MICRO = [
    ("reader_bench.json", "BM_PlainRead", [
        ("BM_PlainReadLines", "read(2) + memchr of every line feed", None),
        ("BM_LineReaderNext", "LineReader::Next, every line", "lines"),
        ("BM_LineReaderNextTopLevel", "LineReader::NextTopLevel, lexing every byte", None),
        ("BM_GetStructList", "GetStructList (whole listing)", None),
        ("BM_GetStructFieldsOfLast", "GetStructFields of the last model", None),
    ]),
    ("field_bench.json", "BM_CopyLine", [
        ("BM_SplitStructField", "SplitStructField per field line", "lines"),
    ]),
    ("scheme_bench.json", "BM_CopySchemeSizedText", [
        ("BM_FieldDescriptor", "Field::Generate (descriptor)", "fields"),
        ("BM_SchemeText", "SchemeText (whole scheme file)", "models"),
    ]),
]
BASELINE_NAMES = {
    "BM_PlainRead": "read(2) of the file",
    "BM_CopyLine": "copy of each line",
    "BM_CopySchemeSizedText": "copy of a same-size text",
}


def micro_rows(table, micro_dir):
    for file, baseline, benches in MICRO:
        path = os.path.join(micro_dir, file)
        if not os.path.exists(path):
            continue
        runs = medians(path)
        base = runs[baseline]
        for name, description, unit in benches:
            run = runs[name]
            figure = rate(run)
            if unit:
                figure += f", {run['items_per_second'] / 1e6:.2f} M {unit}/s"
            table.add(6, description, figure,
                      f"{BASELINE_NAMES[baseline]}: {rate(base)}",
                      f"{run['real_time'] / base['real_time']:.2f}x time")
    form = os.path.join(micro_dir, "form_bench.json")
    if os.path.exists(form):
        runs = medians(form)
        for name in ("BM_ApplyKey", "BM_KeyAndRedraw"):
            short, long = runs.get(f"{name}/100"), runs.get(f"{name}/100000")
            if short and long:
                table.add(6, f"{name} (form model, in process), 100,000 vs 100",
                          f"{long['real_time']:.0f} {long['time_unit']}",
                          f"{short['real_time']:.0f} {short['time_unit']}",
                          f"{long['real_time'] / short['real_time']:.2f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--vuegen", required=True)
    parser.add_argument("--rusage-exec", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--micro")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--only", help="the rows of these groups alone, "
                        "comma-separated (generation_scale,chain)")
    args = parser.parse_args()
    sizes = SMOKE if args.smoke else FULL
    os.makedirs(args.data, exist_ok=True)
    setup = scenarios.Setup(os.path.abspath(args.vuegen),
                            os.path.abspath(args.rusage_exec),
                            os.path.abspath(args.data), sizes["repetitions"])
    table = Table(check=not args.smoke)
    for rows in (listing_rows, listing_groups_rows, listing_functions_rows,
                 memory_rows, start_up_rows, long_list_rows, generation_rows,
                 generation_scale_rows, chain_rows):
        if args.only and rows.__name__[:-5] not in args.only.split(","):
            continue
        print(f"running {rows.__name__[:-5].replace('_', ' ')}...",
              file=sys.stderr, flush=True)
        rows(table, setup, sizes)
    if args.micro:
        micro_rows(table, args.micro)
    print(f"\nMedians of {sizes['repetitions']} runs; ratios against "
          "baselines measured in the same run.\n")
    table.print()
    if table.missed:
        print("\nGoals missed: " + "; ".join(table.missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
