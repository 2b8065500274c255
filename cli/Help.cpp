#include "Help.h"

// The text that --help prints and the man page is made from.
const char *const kHelpText = R"(Usage: pipecalc [options]
Hydraulic sizing of PVC and CPVC pressure pipes. Give exactly two of the
nominal size, the pressure drop R, the flow rate Q and the velocity v;
pipecalc computes the others as the calculator window does.

  pipecalc [--type T] [--size S] [--r R] [--q Q] [--v V] [--json]
  pipecalc --batch [--json]                  JSON Lines from standard input
  pipecalc table --type T --q Q [--max-v V] [--max-r R] [--json|--csv]
  pipecalc chart --type T -o FILE.svg|FILE.png [--q Q --r R]

table lists every catalogue size the window offers for the material at one
flow rate, with velocity and pressure drop; with --max-v or --max-r it
marks the smallest size within the limits. chart draws the pressure drop
against the flow rate for every size, with lines of equal velocity.

Examples:
  pipecalc --r 500 --q 1                          one run, for a person
  pipecalc --type CPVC --size 2 --v 1.5 --json    one run as JSON
  pipecalc --batch --json < runs.jsonl            many runs
  pipecalc table --type PVC --q 2 --max-v 1.5     the sizes at 2 l/s
  pipecalc chart --type PVC -o pvc.svg            the friction chart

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
       input that --strict refuses or a chart that could not be written
  2    usage error
  3    input/output error: standard input could not be read or standard
       output could not be written

Options:
  -h, --help        Show this help.
  --version         Show the version.
  --type <TEXT>     Pipe type: PVC (default) or CPVC.
  --size <TEXT>     Nominal size in inches, e.g. 2 or '1 1/2 "'.
  -r <TEXT>         Pressure drop R in Pa/m (1 to 100000).
  -q <TEXT>         Flow rate Q in l/s (0.01 to 10000).
  -v <TEXT>         Velocity v in m/s (0.0001 to 2.5).
  --json            Print JSON.
  --batch           Read JSON Lines runs from standard input.
  --strict          Refuse any corrected input as an input error.
  --csv             table: print RFC 4180 CSV.
  --max-v <NUMBER>  table: largest velocity for the recommended size.
  --max-r <NUMBER>  table: largest pressure drop for the recommended size.
  -o <FILE>         chart: the file to write, .svg or .png.
)";
