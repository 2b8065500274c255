#include "Help.h"

// The text that --help prints and the man page is made from.
const char *const kHelpText = R"(Usage: pipecalc [options]
Hydraulic sizing of PVC and CPVC pressure pipes. Give exactly two of the
nominal size, the pressure drop R, the flow rate Q and the velocity v;
pipecalc computes the others as the calculator window does.

  pipecalc [--type T] [--size S] [--r R] [--q Q] [--v V] [--json]
  pipecalc --batch [--json]                  JSON Lines from standard input
  pipecalc table --type T --q Q [--max-v V] [--max-r R] [--json|--csv]
  pipecalc table --series NAME --q Q [--water W] [--temperature T] [--json|--csv]
  pipecalc chart --type T -o FILE.svg|.pdf|.png [--q Q --r R]
  pipecalc chart --series NAME -o FILE.svg|.pdf|.png [--water W] [--temperature T] [--q Q --r R]
  pipecalc run FILE|- [run options] [--json|--csv] [--pdf SHEET.pdf|-]

table lists every catalogue size the window offers for the material at one
flow rate, with velocity and pressure drop; with --max-v or --max-r it
marks the smallest size within the limits. chart draws the pressure drop
against the flow rate for every size, with lines of equal velocity.

run computes the pressure loss of a pipe run, section by section: friction,
fittings and zeta, devices by kv and further losses, height; the pressure
after each section, the supply pressure the run needs and the verdict. The
run is a tree: a section continues the one before it, or starts from the
end of an earlier section that its "from" names by label. A section's flow
is its q, or found from the outlets at its end and below it ("outlets":
{"basin": 2, ...}) by the run's --flow-method: sum (default), din_1988_300
with --building residential, hospital_ward, hotel, school, office or
care_home, sqrt_sum_squares or simultaneity (these two take every outlet
kind from the run's "outlet_kinds"); never below the largest single outlet
nor above their sum. Every end (a section no section starts from, or one
with outlets) needs the losses along its path plus its outlets' least
pressure (or the residual); the run needs the most of these, the critical
end's.

Pipe series: without "series" a run is in the calculator's inch catalogue
("type" PVC or CPVC) under its own law for water at 20 C. "series" (of the
run or a section; --series) names a series whose sizes are written as
designers write them ("size": "20x3.4"): PVC-U PN10 and PVC-U PN16 (EN ISO
1452-2), PVC-C S5 (EN ISO 15877-2), PP-R S3.2 and PP-R S2.5 (EN ISO
15874-2), PE-X S3.2 (EN ISO 15875-2), PE-RT/Al/PE (common sizes; a maker's
own walls belong in pipe_series), Cu (EN 1057), and PVC and CPVC, the inch
catalogue. "pipe_series" ({"NAME": {"roughness": k_mm, "sizes": {"SIZE":
inner_mm, ...}}}, or --pipe-series FILE holding that object) defines a run's
own. --friction colebrook (the only law of a metric series, the default
with one) takes Darcy-Weisbach with lambda from Colebrook-White at the
water's --temperature (5 to 95 C; default 10 for --water cold, 60 for hot)
and density; catalogue is the inch catalogue's law. A section with
"heater": true feeds the water heater: in a cold run it also carries the hot
water of every outlet. --outlet-table din_1988_300, csn_75_5455 or
pn_92_b_01706 names the outlets' table (q cold and q_hot, p_min);
--flow-method pn_92_b_01706 with --building residential, office, hotel,
department_store, hospital_ward or school takes PN-92/B-01706's formulas;
din_1988_300 knows residential, senior_housing, nursing_home, hospital_ward,
hotel, school and office, and takes the sum itself up to 0.2 l/s.

The run file (- for standard input) is JSON ("version": 1, "sections": [...])
or CSV, a section per row under a header of the members' names (label,
from, type, size, q, length, rise, zeta, kv, extra, max_v, max_r, the
fitting kinds and the built-in outlet kinds as columns of counts), separated
by ',', by ';' with decimal commas or by tabs, in UTF-8, UTF-16 with a
byte-order mark or Windows-1250. The run's own values come from the JSON
file or the options, which override it: --name, --project, --author,
--note, --type, --supply, --residual, --max-v, --max-r, --flow-method,
--building, --fitting-k KIND=K, once per kind, where KIND is elbow_90,
elbow_90_long, elbow_45, tee_run, tee_branch, gate_valve, ball_valve,
globe_valve, swing_check_valve or butterfly_valve, and --outlet-kinds FILE,
a JSON file of the object that a run file's "outlet_kinds" holds
({"name": {"q", "p_min", "phi", "continuous"}}), whose kinds a CSV header
may name as columns too.
Labels, "from"s and outlet kind names are read without the blanks around
them (the no-break space too); an outlet kind's name has 1 to 64
characters. A file that cannot be computed is refused with one line naming
the section and the member; nothing is bounded or corrected. --building
with a method other than din_1988_300 is said on standard error and
changes nothing.

The output of run is a Czech table for a person; --json prints one object with
"name", "sections" (each "label", "from" (null for the first), "type",
"size", "nominal", "q", "q_source" (given, outlets, largest_outlet or
outlet_sum), "outlet_q_sum", "continuous_q", "diameter", "velocity",
"pressure_drop", "k_fittings", "friction_loss", "local_loss",
"device_loss", "static_loss", "loss", "pressure_after" with a supply,
"over_velocity", "over_pressure_drop"), "ends" (each "section", "label",
"least_pressure", "required_supply", "pressure" with a supply),
"critical_end" ("section", "label") and "totals" ("length" of every
section, the losses along the critical path, "required_supply",
"end_pressure" at the critical end with a supply, "ok"); --csv prints
"row" and the section names with "from", "q" and "q_source" as a header, a
row per section ("section" first) and last the row "totals" with the sums,
the length, the required supply, the end pressure and ok (flags are 1 or
0); a text cell that a spreadsheet would take for a formula starts with
"'". Pressures and losses are in kPa, R in Pa/m, d in mm.
--pdf also writes the calculation sheet for the design file (A4: inputs,
method, results, verdict, friction charts); its date honours
SOURCE_DATE_EPOCH. --pdf - writes the sheet to standard output instead of
the table, never to a terminal nor beside --json or --csv. The verdict does
not change the exit status.

A sheet or chart is written whole or not at all. No output replaces a file
pipecalc reads: the run file, the file of --outlet-kinds or the file that
standard input reads. A target that is not a regular file, that this user
may not write (read-only) or that is a symbolic link to no file is refused;
a file with further hard links, or of another owner, is written over in
place after a copy beside it, so that it keeps its links and its owner.

Examples:
  pipecalc --r 500 --q 1                          one run, for a person
  pipecalc --type CPVC --size 2 --v 1.5 --json    one run as JSON
  pipecalc --batch --json < runs.jsonl            many runs
  pipecalc table --type PVC --q 2 --max-v 1.5     the sizes at 2 l/s
  pipecalc table --series "PP-R S2.5" --q 0.5 --water hot
  pipecalc chart --type PVC -o pvc.svg            the friction chart
  pipecalc run run.json --pdf run.pdf             a pipe run and its sheet
  pipecalc run sections.csv --supply 300 --max-v 2 --json

With --batch, each input line is a JSON object with any of the string
members "type", "size", "r", "q" and "v"; each gives one output line.
JSON objects hold every text the window shows ("message", "diameter",
"pressure_drop", "flow_rate", "velocity", "warning", "nominal",
"lower_nominal", "lower_diameter", "upper_nominal", "upper_diameter",
the inputs as corrected), "corrected", a list of the inputs that were
emptied or moved to a bound, each {"input", "given", "now"}, and, when "ok",
the exact "values" d, R, Q, v and the bracketing sizes "lower" and "upper".
The one-letter options may be written -r or --r.

Like the window, pipecalc empties an input that it cannot read (or a size
that is no catalogue size) and moves a number out of range to its bound; it
names each such correction with the text given. With --strict, any
correction is an input error instead.

Exit status:
  0    success
  1    input error: the message line's text, a malformed batch line, an
       input that --strict refuses, a run file that cannot be read or
       computed, or a chart or sheet that could not be written
  2    usage error: an unknown or repeated option, a missing argument, or
       an option's value that cannot be taken
  3    input/output error: standard input could not be read or standard
       output could not be written

Options:
  -h, --help        Show this help.
  --version         Show the version.
  --type <TEXT>     Pipe type: PVC (default) or CPVC; run: of the sections
                    that name none.
  --size <TEXT>     Nominal size in inches, e.g. 2 or '1 1/2 "'.
  -r <TEXT>         Pressure drop R in Pa/m (1 to 100000).
  -q <TEXT>         Flow rate Q in l/s (0.01 to 10000).
  -v <TEXT>         Velocity v in m/s (0.0001 to 2.5).
  --json            Print JSON.
  --batch           Read JSON Lines runs from standard input.
  --strict          Refuse any corrected input as an input error.
  --csv             table, run: print RFC 4180 CSV.
  --max-v <NUMBER>  table: largest velocity for the recommended size;
                    run: largest velocity of the run, m/s.
  --max-r <NUMBER>  table: largest pressure drop for the recommended size;
                    run: largest pressure drop R of the run, Pa/m.
  -o <FILE>         chart: the file to write, .svg, .pdf or .png.
  --name <TEXT>     run: the run's name.
  --project <TEXT>  run: the project, for the sheet's title block.
  --author <TEXT>   run: who made the calculation, for the title block.
  --note <TEXT>     run: a note for the title block.
  --supply <KPA>    run: gauge pressure at the start of the run; '' none.
  --residual <KPA>  run: least pressure wanted at the end (default 0).
  --fitting-k <KIND=K>  run: K replacing the built-in one of a fitting kind.
  --flow-method <TEXT>  run: how outlets give flows: sum, din_1988_300,
                    sqrt_sum_squares or simultaneity.
  --building <TEXT>  run: the building of din_1988_300, e.g. residential.
  --outlet-kinds <FILE>  run: the run's own outlet kinds, as JSON.
  --pdf <FILE>      run: also write the calculation sheet as PDF; - to
                    standard output.
  --series <NAME>   run: the sections' pipe series; table, chart: the series
                    listed or drawn.
  --friction <LAW>  run, table, chart: catalogue or colebrook.
  --temperature <C> run, table, chart: the water's temperature under
                    colebrook.
  --water <W>       run, table, chart: cold (default) or hot.
  --outlet-table <T>  run: din_1988_300, csn_75_5455 or pn_92_b_01706.
  --pipe-series <FILE>  run: a JSON object of the run's own series.
  --lang <CODE>     The language of the texts and of the sheet: cs
                    (default), pl or en.
)";
