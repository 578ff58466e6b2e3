"""Runs the end-to-end benchmarks, reads the micro-benchmarks' JSON results
and prints one Markdown table of figures, baselines, ratios and goals.

Usage: report.py --vuegen BIN --tools DIR --data DIR [--micro DIR] [--smoke]
                 [--only GROUP,...]
--tools: the folder of the harness's compiled helpers (bench/harness.cmake).
With --smoke: small sizes, one repetition, goals shown but not checked.
Exit status 1 when a goal is missed (not with --smoke).
"""

import argparse
import dataclasses
import json
import os
import sys

import models_file
import scenarios

FULL = dict(listing_scale=1, memory_structs=1000,
            memory_small=1_000_000, memory_large=120_000_000,
            start_structs=1000, start_repetitions=21, short_list=100, long_list=100_000, keys=200,
            shown_models=10_000, output_keys=10, burst=50,
            generated=10_000, scale_fields=400, scale_small=500,
            scale_large=2000, chain=20_000, repetitions=7)
SMOKE = dict(listing_scale=0.02, memory_structs=50,
             memory_small=100_000, memory_large=2_000_000,
             start_structs=100, start_repetitions=1, short_list=100, long_list=2000, keys=10,
             shown_models=200, output_keys=2, burst=5,
             generated=20, scale_fields=40, scale_small=10, scale_large=40,
             chain=500, repetitions=1)
# The listing's four shapes: (name, what the file holds, the generator's
# arguments, at full size; goals against rg and against the floor).
SHAPES = [
    ("plain", "structs of 100 fields",
     dict(fields=100, target_bytes=124_000_000), 2.0, 1.3),
    ("groups", "structs of 100 fields in type groups of 20",
     dict(fields=100, groups=20, target_bytes=126_000_000), 2.0, 1.3),
    ("functions", "structs of 10 fields, 4 functions after each",
     dict(fields=10, functions=4, target_bytes=121_000_000), 2.5, 1.5),
    ("small", "small structs of 10 fields",
     dict(fields=10, structs=166_000), None, 1.5),
]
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
        for row in sorted(self.rows, key=lambda row: row[0]):
            print("| " + " | ".join(str(c) for c in row) + " |")


def data_file(setup, name, **kwargs):
    return models_file.ensure(os.path.join(setup.data, name), **kwargs)


def scaled(arguments, scale):
    return {name: int(value * scale) if name in ("target_bytes", "structs")
            else value for name, value in arguments.items()}


def goal_row(table, what, figure, anchor, name, limit):
    """A row of `figure` against `anchor` (seconds), with its goal when
    `limit` is given."""
    ratio = figure / anchor
    table.add(1, what, ms(figure), f"{name}: {ms(anchor)}", f"{ratio:.2f}x",
              f"≤ {limit}x" if limit else "",
              ratio <= limit if limit else None)


def listing_rows(table, setup, sizes):
    """The listing of each shape, from exec to the form drawn, against rg
    and the floor of the same repetitions."""
    for name, held, arguments, rg_goal, floor_goal in SHAPES:
        path = data_file(setup, f"listing-{name}.go",
                         **scaled(arguments, sizes["listing_scale"]))
        r = scenarios.listing_shape(setup, path, models_file.structs_in(path))
        what = (f"List {r['bytes'] / 1e6:.0f} MB of {held} "
                f"({r['structs']:,}), exec to form drawn")
        goal_row(table, what, r["screen"], r["rg"], "rg -c ' struct'",
                 rg_goal)
        goal_row(table, what, r["screen"], r["floor"],
                 "read+memchr floor", floor_goal)
        if name == "plain":
            table.add(1, "Peak RSS of that listing run",
                      f"{r['rss'] / MIB:.1f} MiB",
                      f"rg: {r['rg_rss'] / MIB:.1f} MiB", "")


def memory_groups_rows(table, setup, sizes):
    memory_rows(table, setup, sizes, groups=20)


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


def start_up_rows(table, setup, sizes):
    """The first screen above the floor every program pays in the harness
    (echo printing the row vuegen draws last), against the checklists'."""
    structs = sizes["start_structs"]
    path = data_file(setup, "start-up.go", structs=structs)
    # The figures above the floor are small: more repetitions.
    many = dataclasses.replace(setup, repetitions=sizes["start_repetitions"])
    r = scenarios.start_up(many, path, structs)
    floor = r["floor"]
    for tool in ("whiptail", "dialog"):
        ratio = (r["vuegen"] - floor) / max(r[tool] - floor, 1e-6)
        table.add(3, f"Start-up to form, {structs:,} items, above the "
                  f"echo floor ({ms(floor)})", ms(r["vuegen"] - floor),
                  f"{tool} --checklist: {ms(r[tool] - floor)}",
                  f"{ratio:.2f}x", "≤ 0.15x", ratio <= 0.15)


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


def key_output_rows(table, setup, sizes):
    structs = sizes["shown_models"]
    path = data_file(setup, "shown-models.go", structs=structs, fields=3)
    r = scenarios.key_outputs(setup, path, structs, sizes["output_keys"],
                              sizes["burst"])

    def figure(name):
        return f"{r[name]['bytes']:,.0f} B, {r[name]['writes']:.2f} writes"

    what = f"Written to the terminal a key, {structs:,} models shown"
    table.add(4, f"{what}: Space on Confirm (changes nothing)",
              figure("unchanged"), "", "", "0 B",
              r["unchanged"]["bytes"] == 0)
    table.add(4, f"{what}: Space on a checkbox", figure("tick"), "", "")
    table.add(4, f"{what}: Tab", figure("move"), "", "")
    one_by_one = r["pairs"]["bytes"]
    table.add(4, f"{what}: {sizes['burst']} Space-Tab pairs in one write",
              figure("burst"), f"each key alone: {figure('pairs')}",
              f"{r['burst']['bytes'] / one_by_one:.2f}x")


def generation_rows(table, setup, sizes):
    structs = sizes["generated"]
    path = data_file(setup, "generation.go", structs=structs, fields=3)
    r = scenarios.generation(setup, path, structs)
    ratio = r["vuegen"] / r["floor"]
    table.add(5, f"Tick all of {structs:,} small models and confirm, "
              "whole run", ms(r["vuegen"]),
              f"file-system floor: {ms(r['floor'])}", f"{ratio:.2f}x",
              "≤ 1.3x", ratio <= 1.3)


def scale_path(setup, sizes, structs):
    fields = sizes["scale_fields"]
    return data_file(setup, f"generation-{structs}x{fields}.go",
                     structs=structs, fields=fields)


def allocations_rows(table, setup, sizes):
    structs, fields = sizes["scale_small"], sizes["scale_fields"]
    r = scenarios.allocations(setup, scale_path(setup, sizes, structs),
                              structs)
    made = r["generate"] - r["quit"]
    per_field = made / (structs * fields)
    table.add(5, f"operator new from the first scan to the last write, "
              f"{structs:,} structs x {fields} fields",
              f"{per_field:.1f} a field", f"{made:,} in all", "",
              "≤ 3 a field", per_field <= 3)


def one_model_rows(table, setup, sizes):
    path = data_file(setup, "one-model.go", structs=1, fields=12)
    r = scenarios.one_model_calls(setup, path)
    ratio = r["vuegen"] / r["floor"]
    table.add(5, "System calls of one model's generation (12 fields)",
              f"{r['vuegen']}", f"floor: {r['floor']}", f"{ratio:.2f}x",
              "≤ 1.2x", ratio <= 1.2)


def generation_scale_rows(table, setup, sizes):
    fields = sizes["scale_fields"]
    small, large = sizes["scale_small"], sizes["scale_large"]
    r = scenarios.generation_scale(setup, scale_path(setup, sizes, small),
                                   small, scale_path(setup, sizes, large),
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


UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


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
    generation = os.path.join(micro_dir, "generation_bench.json")
    if os.path.exists(generation):
        # One benchmark: the generation's time, the floor's as a counter.
        (model,) = medians(generation).values()
        seconds = model["real_time"] * UNIT_SECONDS[model["time_unit"]]
        ratio = seconds / model["floor"]
        table.add(5, "Generation of one model (12 fields), in process, "
                  "alternating with its floor", us(seconds),
                  f"floor: {us(model['floor'])}", f"{ratio:.2f}x", "≤ 1.2x",
                  ratio <= 1.2)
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
    parser.add_argument("--tools", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--micro")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--only", help="the rows of these groups alone, "
                        "comma-separated (listing,memory,memory_groups,start_up,long_list,"
                        "key_output,generation,allocations,one_model,"
                        "generation_scale,chain; micro for the micro-benchmarks' rows, "
                        "which bench/run runs only when named)")
    args = parser.parse_args()
    sizes = SMOKE if args.smoke else FULL
    os.makedirs(args.data, exist_ok=True)
    setup = scenarios.Setup(os.path.abspath(args.vuegen),
                            os.path.abspath(args.tools),
                            os.path.abspath(args.data), sizes["repetitions"])
    table = Table(check=not args.smoke)
    for rows in (listing_rows, memory_rows, memory_groups_rows,
                 start_up_rows, long_list_rows, key_output_rows,
                 generation_rows, allocations_rows, one_model_rows,
                 generation_scale_rows, chain_rows):
        if args.only and rows.__name__[:-5] not in args.only.split(","):
            continue
        print(f"running {rows.__name__[:-5].replace('_', ' ')}...",
              file=sys.stderr, flush=True)
        rows(table, setup, sizes)
    if args.micro:
        micro_rows(table, args.micro)
    print(f"\nMedians of {sizes['repetitions']} runs "
          f"({sizes['start_repetitions']} for the start-up); ratios against "
          "anchors measured in the same run.\n")
    table.print()
    if table.missed:
        print("\nGoals missed: " + "; ".join(table.missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
