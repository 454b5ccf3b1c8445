"""Reading the level tables of content/levels/.

A table holds one mode's levels as groups of consecutive levels that share a look, a start, a
list of layouts and a set of ramps. Level n of a group takes layout (n - first) modulo the
number of layouts, mirrored left for right on every second pass through the list, and each
ramped value interpolated linearly from the group's first level to its last, so a group's
difficulty grows from its first level to its last. "extras" add features to single levels:
"water" a lake beside a road, "cargo" a loading bay ahead of the start (levelgen/cargo.py).

    { "format": 1, "scene": "parkingmood", "member": "managelevel1", "goal": "parking",
      "finish": ["Finish", "Finish2"],
      "groups": [ { "levels": [1, 36], "look": "city", "start": [0, -60, 0],
                    "layouts": ["S60 R40", "S40 L35 R45"],
                    "ramp": { "road_width": [10, 6.5], "spot_width": [4.4, 3.0] },
                    "extras": { "12": { "water": { "segment": 0, "side": "left" } } } } ] }

"finish" lists the finish scripts on the buses (none: the level ends by its target count).
"sections", if given, name stretches of the levels that the menus show on panels of their own
(by default one section of every level, named by "label").
"start" is where the first move begins: [x, z, heading], the start marker's place and heading.
A layout is a drive: "S40" straight on for 40 m, "R40" / "L40" a right / left turn of 90
degrees and then 40 m, "r30" / "l30" the same after a turn of 45 degrees. Lengths are scaled by
the ramp "length_scale".
"""
import json

FORMAT = 1
TURNS = {"S": 0, "R": 90, "L": -90, "r": 45, "l": -45}
MIRROR = {"S": "S", "R": "L", "L": "R", "r": "l", "l": "r"}

# Values a ramp may leave out, with the value they take then.
DEFAULTS = {
    "length_scale": 1.0, "road_width": 8.0, "spot_width": 4.0, "spot_length": 15.0,
    "gates": 0, "gate_clearance": 1.0, "rails_per_100m": 0, "cross_streets": 0,
    "cars_per_street": 1, "opponents": 0, "opponent_speed": 4.0, "pickup_at": 0.4,
    "elevation": 0.0, "boom_gates": 0, "crossings": 0, "blast_zones": 0,
}
INTEGERS = {"gates", "rails_per_100m", "cross_streets", "cars_per_street", "opponents", "boom_gates", "crossings",
            "blast_zones"}


class LevelRow:
    """The parameters of one level, resolved from its group."""

    def __init__(self, number, group, layout, mirrored, values, extras):
        self.number, self.look, self.start = number, group["look"], group.get("start", [0, 0, 0])
        self.moves = parse_moves(layout, mirrored)
        self.values, self.extras = values, extras

    def __getattr__(self, name):
        try:
            return self.__dict__["values"][name]
        except KeyError:
            raise AttributeError(name) from None


def parse_moves(layout, mirrored=False):
    """[(turn degrees, metres)] of a layout string."""
    moves = []
    for token in layout.split():
        kind, metres = token[0], float(token[1:])
        if kind not in TURNS:
            raise ValueError(f"bad move {token!r} in layout {layout!r}")
        moves.append((TURNS[MIRROR[kind] if mirrored else kind], metres))
    return moves


def ramped(ramp, name, t):
    if name not in ramp:
        return DEFAULTS[name]
    first, last = ramp[name]
    value = first + (last - first) * t
    return int(round(value)) if name in INTEGERS else round(value, 2)


def load(path):
    table = json.loads(path.read_text())
    if table.get("format") != FORMAT:
        raise ValueError(f"{path}: expected format {FORMAT}")
    rows = []
    for group in table["groups"]:
        first, last = group["levels"]
        layouts = group["layouts"]
        for n in range(first, last + 1):
            i = n - first
            t = 0.0 if last == first else i / (last - first)
            values = {name: ramped(group.get("ramp", {}), name, t) for name in DEFAULTS}
            extras = group.get("extras", {}).get(str(n), {})
            rows.append(LevelRow(n, group, layouts[i % len(layouts)], (i // len(layouts)) % 2 == 1, values, extras))
    if [r.number for r in rows] != list(range(1, len(rows) + 1)):
        raise ValueError(f"{path}: the groups must cover levels 1..N in order")
    return table, rows


def level_counts(levels_dir):
    """{gameplay scene: its number of levels} of every level table in `levels_dir`: what the menus
    lay out a level button for. The game's mode table is checked against the same tables."""
    return {scene: sections[-1][2] for scene, sections in level_sections(levels_dir).items()}


def level_sections(levels_dir):
    """{gameplay scene: [(label, first level, last level)]} of every level table in `levels_dir`."""
    out = {}
    for path in sorted(levels_dir.glob("*.json")):
        table, rows = load(path)
        given = table.get("sections") or [{"label": table["label"], "levels": [1, len(rows)]}]
        sections = [(s["label"], *s["levels"]) for s in given]
        if [n for _, first, last in sections for n in range(first, last + 1)] != list(range(1, len(rows) + 1)):
            raise ValueError(f"{path}: the sections must cover levels 1..{len(rows)} in order")
        out[table["scene"]] = sections
    return out
