#!/usr/bin/env python3
"""Writes the shipped levels (assets/scenes/levelN.json) from the compact descriptions below.

Every level is built from templates (road segments, gates, obstacles, stations, ropes, scenery,
the hero, the camera rig, the UI), so a change to a template changes every level. A palette gives
each level its look: the sky, the road's and the grass's materials.

    scripts/make_levels.py            rewrite the levels in assets/scenes
    scripts/make_levels.py --check    exit 1 when a level file differs from what this script writes
"""
import json
import pathlib
import sys

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"
LANE = 1.25
OPS = {'+': 'Addition', '-': 'Subtraction', 'x': 'Multiplication', '/': 'Division'}

PALETTES = {
    "meadow": {"sky": {"top": "#6cc4ff", "bottom": "#e8f6ff"}, "road": "road", "edge": "road_edge", "grass": "scenery_grass"},
    "peach": {"sky": {"top": "#ff9fb8", "bottom": "#fff1e8"}, "road": "road_peach", "edge": "road_edge_coral", "grass": "scenery_grass_lime"},
    "mint": {"sky": {"top": "#7fd6c0", "bottom": "#effff8"}, "road": "road_mint", "edge": "road_edge_teal", "grass": "scenery_grass"},
    "dusk": {"sky": {"top": "#8a7dff", "bottom": "#ffe0f4"}, "road": "road", "edge": "road_edge_coral", "grass": "scenery_grass_teal"},
    "sand": {"sky": {"top": "#ffb86b", "bottom": "#fff6dc"}, "road": "road_sand", "edge": "road_edge_teal", "grass": "scenery_grass_lime"},
}


def mat(name):
    return f"materials/{name}.json"


class Level:
    def __init__(self, title, palette, length):
        self.title, self.palette, self.length = title, PALETTES[palette], length
        self.gaps = []      # (z0, z1) without road
        self.pieces = []    # placed track objects
        self.finish = None  # (z, [(lo, hi, dead end)])

    # Track pieces -----------------------------------------------------------------------------
    def place(self, template, name, z, x=0.0, y=0.0, overrides=None, scale=None):
        o = {"template": f"templates/{template}.json", "name": name, "position": [x, y, z]}
        if scale:
            o["scale"] = scale
        if overrides:
            o["overrides"] = overrides
        self.pieces.append(o)
        return self

    def gates(self, z, left, right=None):
        # A pair is one choice: each gate names the other as its sibling.
        sides = [(left, -LANE, "L"), (right, LANE, "R")] if right else [(left, 0.0, "C")]
        for text, x, side in sides:
            gate = {"operation": OPS[text[0]], "argument": int(text[1:])}
            if right:
                gate["sibling"] = f"#Gate{int(z)}{'R' if side == 'L' else 'L'}:StackChangingGates"
            self.place("gate", f"Gate{int(z)}{side}", z, x, overrides={":StackChangingGates": gate})
        return self

    def obstacle(self, z, x, value=1):
        return self.place("obstacle", f"Obstacle{int(z)}{'L' if x < 0 else 'R' if x > 0 else 'C'}", z, x,
                          overrides={":SimpleObstacle": {"value": value}})

    def trial(self, z, x, length, value, gap):
        # A long row of obstacles down lane x, coins between every other two of them (the risk pays),
        # then a ditch `gap` long: a player who kept to that lane arrives with too few threads to
        # bridge it.
        for cz in range(int(z) + 3, int(z + length), 12):
            self.place("coin", f"Coin{cz}{'L' if x < 0 else 'R' if x > 0 else 'C'}", cz, x, 1.1)
        return self.hazard(z, z + length, x, value, 6).gap(z + length + 6, z + length + 6 + gap)

    def toll(self, z, length):
        # A ditch before the finish that every player pays for: how hard the level is.
        return self.gap(z, z + length)

    def hazard(self, z0, z1, x, value=2, step=4):
        # A row of obstacles down one lane: a player who keeps to it pays at every one.
        for z in range(int(z0), int(z1) + 1, step):
            self.obstacle(z, x, value)
        return self

    def separator(self, z, length=10):
        return self.place("separator", f"Separator{int(z)}", z, scale=[1, 1, length / 10])

    def zipper(self, z, x):
        return self.place("zipper", f"Zipper{int(z)}", z, x)

    def rows(self, z, count):
        # Loose threads down all three lanes, a coin after each: whichever lane a player is in, it gains.
        for x in (-LANE, 0.0, LANE):
            self.threads(z, count, x).coins(z + 1.6 * count, 1, x)
        return self

    def threads(self, z, count, x, spacing=1.6):
        for i in range(count):
            self.place("loose_thread", f"Thread{int(z)}_{i}{'L' if x < 0 else 'R' if x > 0 else 'C'}", z + spacing * i, x)
        return self

    def coins(self, z, count, x, spacing=1.4):
        for i in range(count):
            self.place("coin", f"Coin{int(z)}_{i}{'L' if x < 0 else 'R' if x > 0 else 'C'}", z + spacing * i, x, 1.1)
        return self

    def gap(self, z0, z1):
        self.gaps.append((z0, z1))
        return self

    def rope(self, z0, z1, to=0.0):
        # From the middle of one road's end to lane `to` at the start of the next, sagging over the
        # gap between: the rider lands in that lane.
        n = z1 - z0
        self.gaps.append((z0 + 1, z1 - 1))
        return self.place("rope_zone", f"Rope{int(z0)}", z0, overrides={":Spline": {"points": [
            [to * f if to else 0, sag, n * f] for f, sag in ((0, 0), (0.3, -0.5), (0.5, -0.7), (0.7, -0.5), (1, 0))]}})

    def slow_motion(self, z0, z1, scale):
        self.pieces.append({"name": f"SlowMotionZone{int(z0)}", "layer": "Gates", "position": [0, 1, (z0 + z1) / 2],
                            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2, z1 - z0]},
                                           {"type": "SlowMotionInZone", "useDefaultSettings": False,
                                            "targetTimeScale": scale, "playerLayer": 6}]})
        return self

    def station(self, template, z, overrides=None):
        return self.place(template, f"{template.title().replace('_', '')}{int(z)}", z, overrides=overrides)

    def finish_gates(self, z, ranges):
        self.finish = (z, ranges)
        return self

    # The scene --------------------------------------------------------------------------------
    def road(self, z0, z1):
        p = self.palette
        return {"template": "templates/road_segment.json", "name": f"Road{int(z0)}", "position": [0, 0, (z0 + z1) / 2],
                "scale": [1, 1, z1 - z0],
                "overrides": {"Surface:MeshRenderer": {"material": mat(p["road"])},
                              "EdgeLeft:MeshRenderer": {"material": mat(p["edge"])},
                              "EdgeRight:MeshRenderer": {"material": mat(p["edge"])}}}

    def scene(self):
        p = self.palette
        objs = [{"name": "LevelService", "components": [{"type": "LevelService"}]},
                {"name": "GameEvents", "components": [{"type": "GameEventsTracker"}, {"type": "FinalGameState", "winDelay": 1.5}]},
                {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]}]
        finish_z, ranges = self.finish
        # The road and the scenery run on well past the last finish gate: the view from the finish
        # never reaches the end of the world.
        end = max(self.length, finish_z + 6 * len(ranges) + 70)
        # Ditches that meet or overlap are one ditch.
        merged = []
        for g0, g1 in sorted(self.gaps):
            if merged and g0 <= merged[-1][1]:
                merged[-1] = (merged[-1][0], max(merged[-1][1], g1))
            else:
                merged.append((g0, g1))
        z = -10
        for g0, g1 in merged + [(end, None)]:
            objs.append(self.road(z, g0))
            z = g1
        objs += self.pieces
        for i, (lo, hi, dead) in enumerate(ranges):
            # Each gate further on pays one more time the run's coins.
            gate = {"minStackValue": lo, "maxStackValue": hi, "isDeadEnd": dead}
            if not dead:
                gate["coinMultiplier"] = i + 1
            objs.append({"template": "templates/finish_gate.json", "name": f"FinishGate{i + 1}", "position": [0, 0, finish_z + 6 * i],
                         "overrides": {":SimpleFinishGate": gate}})
        last = finish_z + 6 * len(ranges)
        objs.append({"name": "Confetti", "position": [0, 1, last], "rotation": [-90, 0, 0],
                     "components": [{"type": "ParticleSystem", "config": "effects/confetti.json"},
                                    {"type": "ParticleEffectSwitch", "globalEffectName": "Confetti"}]})
        for i, sz in enumerate(range(10, int(end) + 40, 40)):
            objs.append({"template": "templates/scenery_strip.json", "name": f"Scenery{i}", "position": [0, 0, sz],
                         "overrides": {"GrassLeft:MeshRenderer": {"material": mat(p["grass"])},
                                       "GrassRight:MeshRenderer": {"material": mat(p["grass"])}}})
        objs.append({"template": "templates/hero.json", "position": [0, 0, 0]})
        objs.append({"template": "templates/camera_rig.json", "overrides": {"HeroPoints:CameraTargetFollower": {"target": "#Hero"}}})
        objs.append({"template": "templates/ui.json"})
        return {"name": self.title, "settings": {"sky": p["sky"]}, "objects": objs}


# Finish gates: the further the bigger the stack they need; a dead end stops the biggest stacks.
def ladder(*mins):
    return [(lo, 121, False) for lo in mins] + [(0, 0, True)]


def levels():
    C, L, R = 0.0, -LANE, LANE
    L_ = []
    # 1: tap, steer, loose threads and plus gates; two ditches that the threads bridge.
    L_.append(Level("Level 1", "meadow", 140)
              .threads(5, 3, C).gates(16, "+4", "+2").threads(24, 3, L).threads(24, 3, R).gates(36, "+3", "+6")
              .coins(44, 3, C).threads(52, 3, C).gap(62, 66).gates(76, "x2", "+7").obstacle(86, L, 2)
              .obstacle(86, R, 2).gap(96, 99.5).finish_gates(108, ladder(0, 4, 8, 12)))
    # 2: obstacles and separators: a long row of obstacles down one lane after another, each before a
    # ditch: a player who keeps to one lane pays at every obstacle of its row.
    L_.append(Level("Level 2", "meadow", 250)
              .rows(5, 4).gates(16, "+8", "+6").rows(22, 3).gates(32, "+5", "+9").trial(40, R, 48, 2, 3.5)
              .rows(102, 4).gates(112, "+6", "x2").trial(118, L, 48, 2, 3.5).rows(180, 3).gates(188, "-4", "+10")
              .separator(194, 8).trial(194, C, 36, 2, 3.5).finish_gates(248, ladder(0, 8, 16, 24)))
    # 3: minus and division gates beside plus ones.
    L_.append(Level("Level 3", "peach", 255)
              .rows(5, 4).gates(16, "+8", "+12").rows(22, 5).gates(32, "x2", "+5").trial(40, R, 48, 2, 5.5)
              .rows(102, 5).gates(112, "-3", "+12").trial(118, L, 48, 2, 5.5).rows(180, 5).gates(188, "/2", "+12")
              .separator(194, 8).trial(194, C, 36, 2, 2).finish_gates(252, ladder(0, 10, 20, 30, 40)))
    # 4: plain ditches between the rows of obstacles, bridged with the threads one carries.
    L_.append(Level("Level 4", "peach", 270)
              .rows(5, 4).gates(16, "+8", "+12").rows(22, 5).gates(32, "x2", "+5").trial(40, R, 48, 2, 5.5)
              .rows(102, 5).gap(112, 116).gates(124, "-3", "+12").trial(130, L, 48, 2, 2.25).rows(192, 5)
              .gap(200, 204).gates(210, "/2", "+12").trial(216, C, 36, 2, 2).finish_gates(268, ladder(0, 10, 20, 30, 40)))
    # 5: the zipper.
    L_.append(Level("Level 5", "mint", 275)
              .rows(5, 4).gates(16, "+8", "+12").zipper(22, L).rows(26, 5).gates(36, "x2", "+5")
              .trial(42, R, 48, 2, 5.5).rows(104, 5).gap(114, 118).zipper(120, R).gates(126, "-4", "+12")
              .trial(132, L, 48, 2, 2.25).rows(194, 5).gap(202, 206).gates(212, "/2", "+10")
              .trial(218, C, 36, 2, 2).toll(256, 2.5).finish_gates(270, ladder(0, 10, 20, 30, 40)))
    # 6: ropes, ridden while the stack pays for them.
    L_.append(Level("Level 6", "mint", 280)
              .rows(5, 4).gates(16, "+8", "+12").rows(22, 5).gates(32, "+5", "x2").hazard(40, 88, R, 2, 6)
              .rope(92, 108, R).rows(112, 5).gates(118, "-4", "+12").trial(124, L, 48, 2, 5.5).rows(186, 5)
              .gates(194, "/2", "+10").hazard(200, 236, R, 4, 6).rope(240, 254, R).toll(250, 5).finish_gates(264, ladder(0, 10, 20, 30, 40)))
    # 7: the sewing station.
    L_.append(Level("Level 7", "dusk", 290)
              .rows(5, 4).gates(16, "+8", "+12").rows(22, 5).gates(32, "x2", "+5").trial(40, R, 48, 2, 5.5)
              .rows(102, 5).station("sewing_station", 110).gates(128, "-4", "+12").trial(134, L, 48, 2, 2)
              .rows(196, 6).gates(204, "/2", "+10").trial(210, C, 36, 2, 2).station("sewing_station", 262)
              .toll(268, 1.3).finish_gates(282, ladder(0, 10, 20, 30, 40)))
    # 8: stitching strips.
    L_.append(Level("Level 8", "dusk", 290)
              .rows(5, 4).gates(16, "+8", "+12").rows(22, 5).station("stitching_stripe", 30).gates(46, "x2", "+5")
              .trial(52, R, 48, 3, 2).rows(114, 4).gates(124, "-6", "+12").hazard(130, 172, L, 3, 6)
              .rope(176, 190, R).station("stitching_stripe", 194).rows(210, 4).gates(218, "/2", "+10")
              .trial(224, R, 30, 3, 2).toll(260, 3.75).finish_gates(274, ladder(0, 6, 12, 18, 24)))
    # 9: the holes stripe and its perfect, and the rolling stripe.
    L_.append(Level("Level 9", "sand", 295)
              .rows(5, 4).gates(16, "+8", "+12").station("holes_stripe", 22).gates(40, "x2", "+5")
              .trial(46, R, 48, 3, 2).station("holes_stripe_rolling", 108).gates(124, "-6", "+12")
              .trial(130, L, 48, 3, 2).station("holes_stripe", 192).gates(208, "/2", "+10")
              .trial(214, C, 30, 3, 2).toll(252, 4.25).finish_gates(266, ladder(0, 10, 20, 30, 40)))
    # 10: slow motion, then everything together.
    L_.append(Level("Level 10", "sand", 310)
              .rows(5, 4).gates(16, "+8", "+12").zipper(22, L).rows(26, 5).gates(36, "x2", "+5")
              .station("holes_stripe", 42).trial(58, R, 42, 2, 6.75).slow_motion(112, 120, 0.4).rows(122, 5)
              .gates(132, "-6", "+12").hazard(138, 174, L, 2, 6).rope(178, 194, R).station("stitching_stripe", 198)
              .rows(214, 4).gates(222, "/3", "x2").station("sewing_station", 228).trial(246, R, 30, 3, 2).toll(288, 5)
              .finish_gates(298, ladder(0, 10, 20, 30, 40, 50)))
    return L_


def main():
    check = "--check" in sys.argv[1:]
    differ = []
    for i, level in enumerate(levels(), start=1):
        path = ASSETS / "scenes" / f"level{i}.json"
        text = json.dumps(level.scene(), indent=1) + "\n"
        if check:
            if not path.exists() or path.read_text() != text:
                differ.append(path.name)
        else:
            path.write_text(text)
    if differ:
        print("make_levels: differs from what it writes: " + ", ".join(differ), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
