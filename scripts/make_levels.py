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
        sides = [(left, -LANE), (right, LANE)] if right else [(left, 0.0)]
        for text, x in sides:
            self.place("gate", f"Gate{int(z)}{'L' if x < 0 else 'R' if x > 0 else 'C'}", z, x,
                       overrides={":StackChangingGates": {"operation": OPS[text[0]], "argument": int(text[1:])}})
        return self

    def obstacle(self, z, x, value=1):
        return self.place("obstacle", f"Obstacle{int(z)}{'L' if x < 0 else 'R' if x > 0 else 'C'}", z, x,
                          overrides={":SimpleObstacle": {"value": value}})

    def separator(self, z, length=10):
        return self.place("separator", f"Separator{int(z)}", z, scale=[1, 1, length / 10])

    def zipper(self, z, x):
        return self.place("zipper", f"Zipper{int(z)}", z, x)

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

    def rope(self, z0, z1):
        # From the end of one road to the start of the next, sagging over the gap between.
        n = z1 - z0
        self.gaps.append((z0 + 1, z1 - 1))
        return self.place("rope_zone", f"Rope{int(z0)}", z0, overrides={":Spline": {"points": [
            [0, 0, 0], [0, -0.5, n * 0.3], [0, -0.7, n * 0.5], [0, -0.5, n * 0.7], [0, 0, n]]}})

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
        end = max(self.length, finish_z + 6 * len(ranges) + 8)
        z = -10
        for g0, g1 in sorted(self.gaps) + [(end, None)]:
            objs.append(self.road(z, g0))
            z = g1
        objs += self.pieces
        for i, (lo, hi, dead) in enumerate(ranges):
            objs.append({"template": "templates/finish_gate.json", "name": f"FinishGate{i + 1}", "position": [0, 0, finish_z + 6 * i],
                         "overrides": {":SimpleFinishGate": {"minStackValue": lo, "maxStackValue": hi, "isDeadEnd": dead}}})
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
    L = []
    # 1: tap, steer, loose threads and plus gates; a ditch before the finish that only a stack
    # grown at the bigger gates bridges.
    L.append(Level("Level 1", "meadow", 150)
             .threads(5, 3, 0).coins(11, 3, 0).gates(18, "+5", "+2").threads(26, 3, -LANE).threads(26, 3, LANE)
             .gates(40, "+3", "+8").coins(48, 3, LANE).threads(56, 4, -LANE).gates(70, "+10", "+4")
             .threads(80, 4, 0).coins(90, 3, -LANE).gates(100, "+2", "+6").gap(116, 125)
             .finish_gates(134, ladder(0, 10, 20, 30)))
    # 2: obstacles and separators.
    L.append(Level("Level 2", "meadow", 165)
             .threads(5, 3, 0).gates(14, "+6", "+3").obstacle(24, LANE).obstacle(24, 0).threads(22, 3, -LANE)
             .separator(34).gates(40, "+4", "+7").obstacle(50, -LANE, 2).coins(52, 3, LANE).gates(62, "+8", "+5")
             .separator(72, 14).obstacle(76, LANE, 2).threads(74, 4, -LANE).obstacle(92, 0, 3).threads(96, 3, LANE)
             .gates(106, "+6", "+3").obstacle(116, -LANE, 2).obstacle(116, LANE, 2).coins(118, 3, 0).gap(126, 134)
             .finish_gates(142, ladder(0, 12, 24, 36)))
    # 3: minus and division gates beside plus ones.
    L.append(Level("Level 3", "peach", 175)
             .threads(5, 3, 0).gates(14, "+8", "-2").threads(22, 3, -LANE).gates(32, "x2", "-3").obstacle(42, LANE)
             .coins(44, 3, -LANE).gates(54, "/2", "+6").threads(62, 4, LANE).separator(74).gates(80, "x3", "/3")
             .obstacle(90, 0, 2).gates(100, "-5", "+4").threads(108, 3, -LANE).gates(118, "x2", "-8").gap(132, 140)
             .finish_gates(148, ladder(0, 15, 30, 45, 60)))
    # 4: the first real gap, bridged with the threads one carries.
    L.append(Level("Level 4", "peach", 180)
             .threads(5, 4, 0).gates(16, "+10", "+4").threads(24, 3, LANE).gap(36, 40).gates(50, "x2", "-4")
             .obstacle(60, -LANE, 2).coins(62, 3, LANE).threads(70, 4, -LANE).gap(84, 90).gates(100, "+8", "/2")
             .threads(108, 3, 0).obstacle(118, LANE, 3).gates(126, "x2", "+5").gap(138, 143)
             .finish_gates(150, ladder(0, 15, 30, 45, 60)))
    # 5: the zipper.
    L.append(Level("Level 5", "mint", 200)
             .threads(5, 4, 0).gates(16, "+8", "+4").zipper(28, -LANE).threads(34, 4, -LANE).obstacle(40, LANE, 2)
             .gates(52, "x2", "-3").gap(64, 68).coins(70, 3, 0).zipper(78, LANE).threads(84, 4, LANE)
             .gates(96, "+6", "/2").separator(106).obstacle(112, -LANE, 3).gates(122, "x2", "-6").threads(130, 3, 0)
             .zipper(140, 0).gap(152, 157).finish_gates(166, ladder(0, 20, 40, 60, 80)))
    # 6: a rope, ridden while the stack pays for it.
    L.append(Level("Level 6", "mint", 200)
             .threads(5, 4, 0).gates(16, "+10", "+4").threads(24, 4, -LANE).gates(38, "x2", "-4").coins(46, 3, LANE)
             .rope(56, 70).threads(76, 4, 0).gates(88, "+8", "/2").obstacle(98, LANE, 2).gates(108, "x2", "+6")
             .rope(120, 138).coins(142, 3, -LANE).gap(150, 154).finish_gates(164, ladder(0, 15, 30, 45, 60)))
    # 7: the sewing station.
    L.append(Level("Level 7", "dusk", 200)
             .threads(5, 4, 0).gates(16, "+10", "+5").threads(24, 4, LANE).gates(38, "x2", "-3")
             .station("sewing_station", 52).coins(68, 3, 0).gates(76, "+8", "/2").threads(84, 4, -LANE)
             .obstacle(96, LANE, 2).gates(104, "x2", "-6").gap(116, 120).station("sewing_station", 130)
             .threads(146, 3, 0).finish_gates(158, ladder(0, 10, 20, 35, 50)))
    # 8: stitching strips.
    L.append(Level("Level 8", "dusk", 210)
             .threads(5, 4, 0).gates(16, "+10", "+5").threads(24, 4, -LANE).station("stitching_stripe", 38)
             .gates(54, "x2", "-4").coins(62, 3, LANE).rope(72, 86).threads(90, 4, LANE).gates(102, "+8", "/2")
             .station("stitching_stripe", 112).obstacle(126, 0, 2).gates(134, "x2", "-8").station("sewing_station", 146)
             .finish_gates(166, ladder(0, 10, 25, 40, 55)))
    # 9: the holes stripe and its perfect, and the rolling stripe.
    L.append(Level("Level 9", "sand", 215)
             .threads(5, 4, 0).gates(16, "+8", "+4").station("holes_stripe", 28).gates(46, "x2", "-3")
             .threads(54, 4, -LANE).gap(66, 70).station("holes_stripe_rolling", 78).gates(96, "+6", "/2")
             .obstacle(106, LANE, 2).coins(108, 3, -LANE).station("holes_stripe", 118).gates(136, "x2", "-6")
             .station("stitching_stripe", 146).finish_gates(166, ladder(0, 15, 30, 45, 60)))
    # 10: slow motion, then everything together.
    L.append(Level("Level 10", "sand", 260)
             .threads(5, 4, 0).gates(16, "+10", "+5").zipper(28, LANE).threads(34, 4, LANE).gates(46, "x2", "-4")
             .station("holes_stripe", 56).obstacle(74, -LANE, 2).gates(84, "+8", "/2").slow_motion(92, 100, 0.4)
             .rope(100, 116).threads(120, 4, 0).station("stitching_stripe", 130).gates(146, "x3", "-10")
             .station("sewing_station", 156).coins(172, 3, LANE).obstacle(178, 0, 3).gates(186, "x2", "/3")
             .gap(196, 201).finish_gates(210, ladder(0, 20, 40, 60, 80, 100)))
    return L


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
