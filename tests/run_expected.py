#!/usr/bin/env python3
"""Expected results of the worked pipe run in RunTest.cpp, computed apart from
the code under test with mpmath at 50 digits from the decimal inputs.

Run it by hand when the worked run changes (it is not part of the build):
    apt-get install python3-mpmath && python3 tests/run_expected.py
and paste its output over the table in RunTest.cpp.
"""
from mpmath import mp, mpf, pi

mp.dps = 50

C = mpf("1637.05966698816")
RHO = mpf("998.2")
G = mpf("9.80665")
NOMINALS = ["0.5", "0.75", "1", "1.25", "1.5", "2", "2.5", "3", "4", "6", "8"]
PVC = ["15.26", "20.46", "26.14", "34.53", "40.37", "52.03", "67.87", "77.92", "101.56",
       "153.22", "201.71"]
CPVC = ["12.2", "17.9", "22.6", "27.9", "33.1", "43.2", "58.16", "72.74", "96.16", "143.16",
        "192.05"]
F_T = ["0.027", "0.025", "0.023", "0.022", "0.021", "0.019", "0.018", "0.018", "0.017", "0.015",
       "0.014"]
L_D = {"elbow_90": 30, "elbow_90_long": 20, "elbow_45": 16, "tee_run": 20, "tee_branch": 60,
       "gate_valve": 8, "ball_valve": 3, "globe_valve": 340, "swing_check_valve": 100,
       "butterfly_valve": 45}

# The worked run, as RunTest.cpp writes it.
RUN = dict(type="PVC", supply="300", residual="150", max_v="2", max_r="350",
           fitting_k={"tee_branch": "1.8"})
SECTIONS = [
    dict(size="auto", q="3.2", length="42.5",
         fittings={"elbow_90": 4, "gate_valve": 1, "tee_run": 1, "butterfly_valve": 1}),
    dict(type="CPVC", size="1.5", q="1.5", length="12", rise="9.6",
         fittings={"elbow_90": 3, "tee_branch": 1, "ball_valve": 1}, zeta="0.5"),
    dict(size="1.25", q="2.2", length="3.2", fittings={"gate_valve": 2, "swing_check_valve": 1},
         kv="10", extra="15"),
    dict(size="1", q="0.75", length="25.8", rise="-4.5",
         fittings={"elbow_45": 2, "globe_valve": 1, "elbow_90_long": 2}),
]


def flow(material, row, q):
    d = mpf((CPVC if material == "CPVC" else PVC)[row])
    r = C * q ** mpf("1.852") * (d / 25) ** mpf("-4.8655")
    v = q / (pi * d * d / 4) * 1000
    return d, v, r


def within(v, r):
    return v <= mpf(RUN["max_v"]) and r <= mpf(RUN["max_r"])


def main():
    totals = dict(length=0, friction=0, local=0, device=0, static=0, loss=0)
    rows = []
    over_any = False
    for s in SECTIONS:
        material = s.get("type", RUN["type"])
        q = mpf(s["q"])
        if s["size"] == "auto":
            for row in range(9 if material == "CPVC" else 11):
                d, v, r = flow(material, row, q)
                if within(v, r):
                    break
        else:
            row = NOMINALS.index(s["size"])
            d, v, r = flow(material, row, q)
        k = 0
        for kind, count in s["fittings"].items():
            replaced = RUN["fitting_k"].get(kind)
            k += count * (mpf(replaced) if replaced else mpf(F_T[row]) * L_D[kind])
        length = mpf(s["length"])
        friction = r * length / 1000
        local = (k + mpf(s.get("zeta", "0"))) * RHO * v * v / 2 / 1000
        device = mpf(s.get("extra", "0"))
        if "kv" in s:
            device += 100 * (mpf("3.6") * q / mpf(s["kv"])) ** 2
        static = RHO * G * mpf(s.get("rise", "0")) / 1000
        loss = friction + local + device + static
        for key, value in (("length", length), ("friction", friction), ("local", local),
                           ("device", device), ("static", static), ("loss", loss)):
            totals[key] += value
        after = mpf(RUN["supply"]) - totals["loss"]
        over_v = v > mpf(RUN["max_v"])
        over_r = r > mpf(RUN["max_r"])
        over_any = over_any or over_v or over_r
        rows.append((NOMINALS[row], d, v, r, k, friction, local, device, static, loss, after,
                     over_v, over_r))
    for row in rows:
        numbers = ", ".join(mp.nstr(x, 17) for x in row[1:11])
        print(f"{{{row[0]}, {numbers}, {str(row[11]).lower()}, {str(row[12]).lower()}}},")
    required = mpf(RUN["residual"]) + totals["loss"]
    end = mpf(RUN["supply"]) - totals["loss"]
    ok = not over_any and end >= mpf(RUN["residual"])
    numbers = ", ".join(mp.nstr(totals[k], 17) for k in
                        ("length", "friction", "local", "device", "static", "loss"))
    print(f"totals: {{{numbers}, {mp.nstr(required, 17)}, {mp.nstr(end, 17)}, "
          f"{str(ok).lower()}}}")


main()
