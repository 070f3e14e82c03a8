#!/usr/bin/env python3
# Writes the figures' object templates into assets/prefabs/: the player's hands, every enemy
# kind and boss, each element's variant of the single-element enemy and of the bender. All of
# them are our primitives in one palette (docs/art.md shows it), so a colour lives here once.
#
#   python3 tools/make_figures.py [repo root]
#
# What the game reads of a figure (its rigid body, colliders, health, speed, the body template's
# animator and collider) is kept exactly as it was: only visual children and colours come from
# here. Parts are in the body's own units (feet at 0, head at 1.64, facing +z); the figure poser
# of the desktop front end swings "Legs", "Torso" and "Head" and the weapons and shields, and
# everything else rides on the body as it leans, dodges and falls.
import json
import os
import sys

# -- The palette ---------------------------------------------------------------------------------
SKIN = [0.86, 0.66, 0.52, 1]
LEATHER = [0.3, 0.22, 0.16, 1]
STEEL = [0.66, 0.69, 0.74, 1]
IRON = [0.27, 0.28, 0.32, 1]
GOLD = [1, 0.8, 0.3, 1]          # the title's and the stars' gold
BONE = [0.9, 0.86, 0.76, 1]
WOOD = [0.45, 0.3, 0.17, 1]
NAVY = [0.18, 0.22, 0.42, 1]     # the player's sleeves, near the panels' navy

MELEE = [0.74, 0.2, 0.15, 1]     # the foot soldier: red
MELEE_LEGS = [0.3, 0.22, 0.16, 1]
SHIELD = [0.18, 0.38, 0.78, 1]   # the shield bearer: blue and steel
SHIELD_LEGS = [0.14, 0.18, 0.3, 1]
PLUME = [1, 0.8, 0.3, 1]
ICE = [0.66, 0.88, 1, 0.8]       # the ice man: clear ice round a glowing core
ICE_LEGS = [0.55, 0.78, 0.95, 1]
ICE_SHARD = [0.84, 0.96, 1, 1]
ICE_GLOW = [0.45, 0.95, 1, 1]
GLACIER = [0.36, 0.62, 0.95, 0.85]  # the ice boss: deeper blue ice
GLACIER_LEGS = [0.3, 0.52, 0.85, 1]
ROBE = [0.92, 0.9, 0.84, 1]      # the single-element enemy: pale robe, its element's badge
ROBE_LEGS = [0.34, 0.32, 0.34, 1]
BADGE = [0.06, 0.06, 0.08, 1]
MARK = [1, 0.98, 0.92, 1]

BOSS = [0.5, 0.07, 0.09, 1]      # the big boss: black iron over crimson, ember eyes
BOSS_IRON = [0.2, 0.2, 0.24, 1]
EMBER = [1, 0.5, 0.1, 1]
LACQUER = [0.13, 0.12, 0.15, 1]  # the runner: black lacquer and vermilion plates
VERMILION = [0.88, 0.27, 0.12, 1]
RUNNER_EYES = [1, 0.25, 0.2, 1]

# Each element's colour and its dark tone; the elements' own effects use the same hues.
ELEMENTS = {
    "EARTH": ([0.62, 0.42, 0.22, 1], [0.36, 0.24, 0.13, 1]),
    "AIR": ([0.62, 0.9, 0.52, 1], [0.24, 0.5, 0.26, 1]),
    "FIRE": ([1, 0.42, 0.1, 1], [0.6, 0.14, 0.05, 1]),
    "WATER": ([0.2, 0.52, 1, 1], [0.08, 0.22, 0.55, 1]),
    "ELECTRIC": ([0.68, 0.45, 1, 1], [0.32, 0.16, 0.55, 1]),
}
SHAPES = {"EARTH": "Square", "AIR": "Circle", "FIRE": "Triangle", "WATER": "Z"}

# The single-element enemy's badge, in world units: seen from sixteen units ahead it stands
# about forty pixels across on a 360 x 640 phone (the shape itself some thirty).
BADGE_SIZE = 0.9
BADGE_HEIGHT = 2.5


# -- Building blocks -----------------------------------------------------------------------------
def material(color, shading=None):
    m = {"color": color}
    if shading:
        m["shading"] = shading
    return m


def part(name, mesh, color, position, scale, rotation=None, shading=None, ident=None, active=None):
    o = {"name": name}
    if ident:
        o["id"] = ident
    if active is not None:
        o["active"] = active
    o["position"] = position
    if rotation:
        o["rotation"] = rotation
    o["scale"] = scale
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [material(color, shading)]}]
    return o


def pair(name, mesh, color, position, scale, rotation=None, shading=None):
    """A part and its mirror image across the body's middle (rotations about y and z mirrored)."""
    x, y, z = position
    out = []
    for side, suffix in ((-1, "L"), (1, "R")):
        rot = None
        if rotation:
            rot = [rotation[0], rotation[1] * side, rotation[2] * side]
        out.append(part(name + suffix, mesh, color, [x * side, y, z], scale, rot, shading))
    return out


def body_colours(legs, torso, torso_shading=None, head=None, head_shading=None):
    """Overrides of the body template's three posed parts."""
    s = {"Legs:MeshRenderer": {"materials": [material(legs)]},
         "Torso:MeshRenderer": {"materials": [material(torso, torso_shading)]}}
    if head:
        s["Head:MeshRenderer"] = {"materials": [material(head, head_shading)]}
    return s


def renderers(extra):
    """The renderers an enemy darkens when it dies: the body's three, then its own parts."""
    return ["body/Legs", "body/Torso", "body/Head"] + ["body/" + p["name"] for p in extra]


# -- Kinds ---------------------------------------------------------------------------------------
def melee_parts():
    return [
        part("Helmet", "Sphere", STEEL, [0, 1.71, -0.01], [0.37, 0.27, 0.37]),
        part("Brim", "Cylinder", STEEL, [0, 1.66, 0], [0.39, 0.012, 0.39]),
        part("Belt", "Box", LEATHER, [0, 0.9, 0], [0.64, 0.09, 0.38]),
        part("Buckle", "Box", GOLD, [0, 0.9, 0.19], [0.08, 0.07, 0.02]),
    ]


def shield_parts():
    return [
        part("Helmet", "Cylinder", STEEL, [0, 1.72, 0], [0.37, 0.095, 0.37]),
        part("Crest", "Box", PLUME, [0, 1.9, -0.02], [0.06, 0.18, 0.34]),
        *pair("Pauldron", "Sphere", STEEL, [0.37, 1.45, 0], [0.28, 0.2, 0.32]),
        part("Belt", "Box", STEEL, [0, 0.9, 0], [0.64, 0.08, 0.38]),
    ]


def ice_parts(glow_eyes=ICE_GLOW):
    return [
        part("Core", "Sphere", ICE_GLOW, [0, 1.2, 0], [0.2, 0.2, 0.2], shading="Emissive"),
        *pair("Eye", "Box", glow_eyes, [0.065, 1.66, 0.15], [0.06, 0.03, 0.02], shading="Emissive"),
        part("Spike", "Cone", ICE_SHARD, [0, 1.9, 0], [0.1, 0.26, 0.1]),
        *pair("SpikeSide", "Cone", ICE_SHARD, [0.1, 1.84, 0], [0.08, 0.2, 0.08], rotation=[0, 0, -25]),
        *pair("Shard", "Cone", ICE_SHARD, [0.36, 1.52, 0], [0.13, 0.34, 0.13], rotation=[0, 0, -30]),
        *pair("ShardBack", "Cone", ICE_SHARD, [0.16, 1.3, -0.2], [0.1, 0.3, 0.1], rotation=[-35, 0, -10]),
    ]


def singular_parts(element):
    colour, dark = ELEMENTS[element]
    return [
        part("Hood", "Sphere", ROBE, [0, 1.68, -0.1], [0.46, 0.46, 0.46]),
        part("Tabard", "Box", colour, [0, 1.05, 0.185], [0.3, 0.58, 0.02]),
        part("Sash", "Box", dark, [0, 0.9, 0], [0.64, 0.08, 0.38]),
    ]


def singular_badge(element):
    """The shape marker: the game sets the shape's sprite; a dark disc ringed in the element's
    colour sits just behind it, so the shape reads against sky, road and fog alike."""
    colour, _ = ELEMENTS[element]
    # Far enough behind that a figure turned some twenty degrees from the view never tips the
    # disc's edge in front of the shape.
    return {"name": "Sign", "id": "sign", "position": [0, BADGE_HEIGHT, 0],
            "components": [{"type": "SpriteRenderer", "color": MARK, "size": [BADGE_SIZE, BADGE_SIZE],
                            "billboard": True}],
            "children": [
                part("Disc", "Sphere", BADGE, [0, 0, -0.22], [BADGE_SIZE * 1.22, BADGE_SIZE * 1.22, 0.02],
                     shading="Unlit"),
                part("Rim", "Sphere", colour, [0, 0, -0.27], [BADGE_SIZE * 1.42, BADGE_SIZE * 1.42, 0.02],
                     shading="Emissive"),
            ]}


def bender_parts(element):
    colour, dark = ELEMENTS[element]
    return [
        part("Robe", "Cone", colour, [0, 0.56, 0], [0.74, 1.12, 0.56]),
        part("Hat", "Cone", dark, [0, 2.02, -0.02], [0.34, 0.56, 0.34]),
        part("HatBrim", "Cylinder", dark, [0, 1.76, 0], [0.54, 0.014, 0.54]),
        part("Collar", "Cylinder", GOLD, [0, 1.46, 0], [0.4, 0.02, 0.3]),
        part("Staff", "Cylinder", WOOD, [0.47, 1.0, 0.18], [0.04, 0.98, 0.04], ident="staff"),
        part("Orb", "Sphere", colour, [0.47, 2.06, 0.18], [0.2, 0.2, 0.2], shading="Emissive"),
        part("Halo", "Sphere", colour[:3] + [0.3], [0.47, 2.06, 0.18], [0.36, 0.36, 0.36], shading="Transparent"),
    ]


def bender_colours(element):
    """The bender's parts in its element's colours, as overrides of the body's renderers."""
    colour, dark = ELEMENTS[element]
    s = body_colours(dark, colour)
    for name, c, shading in (("Robe", colour, None), ("Hat", dark, None), ("HatBrim", dark, None),
                             ("Orb", colour, "Emissive"), ("Halo", colour[:3] + [0.3], "Transparent")):
        s[name + ":MeshRenderer"] = {"materials": [material(c, shading)]}
    return s


def big_boss_parts():
    return [
        part("ChestPlate", "Box", BOSS_IRON, [0, 1.24, 0.02], [0.68, 0.48, 0.42]),
        part("Belt", "Box", GOLD, [0, 0.9, 0], [0.66, 0.1, 0.4]),
        part("Cape", "Box", BOSS, [0, 1.02, -0.22], [0.62, 0.96, 0.03], rotation=[-6, 0, 0]),
        *pair("Pauldron", "Sphere", BOSS_IRON, [0.4, 1.47, 0], [0.36, 0.28, 0.4]),
        *pair("PauldronSpike", "Cone", STEEL, [0.44, 1.64, 0], [0.08, 0.18, 0.08], rotation=[0, 0, -15]),
        part("Helmet", "Sphere", BOSS_IRON, [0, 1.7, -0.01], [0.39, 0.31, 0.39]),
        part("Visor", "Box", BOSS_IRON, [0, 1.62, 0.14], [0.3, 0.1, 0.06]),
        *pair("Eye", "Box", EMBER, [0.065, 1.655, 0.175], [0.07, 0.03, 0.02], shading="Emissive"),
        *pair("Horn", "Cone", BONE, [0.23, 1.86, 0], [0.09, 0.34, 0.09], rotation=[0, 0, -42]),
    ]


def runner_boss_parts():
    return [
        part("ChestPlate", "Box", VERMILION, [0, 1.24, 0.02], [0.66, 0.46, 0.4]),
        part("Skirt", "Box", VERMILION, [0, 0.82, 0], [0.7, 0.24, 0.42]),
        part("Belt", "Box", GOLD, [0, 0.94, 0], [0.66, 0.06, 0.41]),
        *pair("ShoulderPlate", "Box", VERMILION, [0.42, 1.44, 0], [0.28, 0.05, 0.36], rotation=[0, 0, -22]),
        part("Helmet", "Sphere", LACQUER, [0, 1.71, -0.01], [0.38, 0.28, 0.38]),
        part("NeckGuard", "Cylinder", LACQUER, [0, 1.6, -0.03], [0.44, 0.04, 0.42]),
        *pair("Crest", "Box", GOLD, [0.08, 1.9, 0.14], [0.035, 0.26, 0.035], rotation=[0, 0, -30]),
        *pair("Eye", "Box", RUNNER_EYES, [0.065, 1.655, 0.155], [0.06, 0.03, 0.02], shading="Emissive"),
        part("BannerPole", "Cylinder", LACQUER, [0, 1.8, -0.25], [0.03, 0.78, 0.03]),
        part("Banner", "Box", VERMILION, [0.14, 2.28, -0.26], [0.26, 0.56, 0.02]),
        part("BannerMark", "Sphere", GOLD, [0.14, 2.3, -0.245], [0.14, 0.14, 0.01], shading="Emissive"),
    ]


def ice_boss_parts():
    return ice_parts() + [
        part("Crown", "Cylinder", ICE_SHARD, [0, 1.79, 0], [0.34, 0.03, 0.34]),
        *pair("CrownSpike", "Cone", ICE_GLOW, [0.13, 1.92, 0.05], [0.07, 0.2, 0.07], rotation=[0, 0, -12],
              shading="Emissive"),
        *pair("CrownShard", "Cone", ICE_SHARD, [0.2, 1.84, -0.02], [0.08, 0.24, 0.08], rotation=[0, 0, -40]),
        part("ChestShard", "Cone", ICE_GLOW, [0, 1.36, 0.17], [0.1, 0.2, 0.1], rotation=[70, 0, 0], shading="Emissive"),
    ]


# -- Templates -----------------------------------------------------------------------------------
def body_instance(extra, sets=None, scale=None, ident="body"):
    o = {"prefab": "EnemyBody", "id": ident}
    if scale:
        o["scale"] = scale
    if sets:
        o["set"] = sets
    o["children"] = extra
    return o


def enemy(name, ai, extra, sets, more_children, rigidbody, body_scale=None):
    ai = dict(ai)
    ai["mRenderers"] = renderers(extra) + ai.pop("more_renderers", [])
    return {"name": name, "id": "root", "tag": "Enemy",
            "components": [ai, rigidbody],
            "children": [body_instance(extra, sets, body_scale)] + more_children}


def rigid(mass):
    return {"type": "Rigidbody", "mass": mass, "constraints": ["FreezeRotation"]}


def ai(kind, health, speed, **more):
    a = {"type": kind, "mRigidbody": "root", "mCustimizer": "body", "mMeshController": "body"}
    a["Health"] = health
    a.update({k: v for k, v in more.items() if k in ("HasShield",)})
    a["MovementSpeed"] = speed
    a.update({k: v for k, v in more.items() if k not in ("HasShield",)})
    return a


def templates():
    t = {}
    t["EnemyMelee"] = enemy("EnemyMelee", ai("MeleeAi", 10, 1.5, HasShield=False), melee_parts(),
                            body_colours(MELEE_LEGS, MELEE), [{"prefab": "EnemyReach"}], rigid(3))
    # The shield bearer is the foot soldier's template with its own look and the shield flag.
    t["EnemyMeleeShield"] = enemy("EnemyMeleeShield", ai("MeleeAi", 10, 1.5, HasShield=True), shield_parts(),
                                  body_colours(SHIELD_LEGS, SHIELD), [{"prefab": "EnemyReach"}], rigid(3))
    t["EnemyIceMan"] = enemy("EnemyIceMan", ai("MeleeIceManAi", 10, 1.5), ice_parts(),
                             body_colours(ICE_LEGS, ICE, "Transparent", ICE, "Transparent"),
                             [{"prefab": "EnemyReach"}], rigid(3))
    # The single-element enemy and the bender: one template each, and a variant of it for every
    # element (the level tool picks the variant) that sets the element and recolours its parts.
    t["EnemySingular"] = enemy("EnemySingular", ai("MeleeSingularAi", 10, 1.5, mTarget="sign", ElementType="FIRE"),
                               singular_parts("FIRE"), body_colours(ROBE_LEGS, ROBE),
                               [{"prefab": "EnemyReach"}, singular_badge("FIRE")], rigid(3))
    for element in SHAPES:
        colour, dark = ELEMENTS[element]
        t["EnemySingular" + element.capitalize()] = {
            "prefab": "EnemySingular", "name": "EnemySingular",
            "set": {"MeleeSingularAi": {"ElementType": element},
                    "Body/Tabard:MeshRenderer": {"materials": [material(colour)]},
                    "Body/Sash:MeshRenderer": {"materials": [material(dark)]},
                    "Sign/Rim:MeshRenderer": {"materials": [material(colour, "Emissive")]}}}
    sets = body_colours(ELEMENTS["EARTH"][1], ELEMENTS["EARTH"][0])
    # A staff in place of the blades: the same count of weapons, so the look's draw is as before.
    sets["AiCustimizor"] = {"MeleeWeapons": ["staff", "staff", "staff"]}
    for blade in ("Sword", "Katana", "Axe", "Axe/Blade"):
        sets[blade + ":MeshRenderer"] = {"enabled": False}
    t["EnemyBender"] = enemy("EnemyBender", ai("BenderAi", 10, 1.5, ElementType="EARTH", BendPos="bendPos"),
                             bender_parts("EARTH"), sets,
                             [{"name": "BendPos", "id": "bendPos", "position": [0, 1.3, 1.2]}], rigid(3))
    for element in ELEMENTS:
        s = {"BenderAi": {"ElementType": element}}
        s.update({"Body/" + k: v for k, v in bender_colours(element).items()})
        t["EnemyBender" + element.capitalize()] = {"prefab": "EnemyBender", "name": "EnemyBender", "set": s}

    def boss(name, kind, health, speed, extra, sets, reach, bar, mass, scale, shield=None):
        a = ai(kind, health, speed, **({"HasShield": shield} if shield is not None else {}))
        a["mCanvas"] = "bar"
        return enemy(name, a, extra, sets, [{"prefab": "EnemyReach", "position": reach},
                                            {"prefab": "BossHealthBar", "id": "bar", "position": bar}],
                     rigid(mass), scale)

    big = body_colours(BOSS_IRON, BOSS)
    big["AiCustimizor"] = {"Type": "VIKING"}
    t["BossBig"] = boss("BossBig", "MeleeBigBoss", 100, 1.5, big_boss_parts(), big, [0, 1.4, 0.8], [0, 3.7, 0], 8,
                        [1.6, 1.6, 1.6])
    ice = body_colours(GLACIER_LEGS, GLACIER, "Transparent", GLACIER, "Transparent")
    ice["AiCustimizor"] = {"Type": "VIKING"}
    t["BossIceBig"] = boss("BossIceBig", "MeleeIceManBigBoss", 100, 1.5, ice_boss_parts(), ice, [0, 1.4, 0.8],
                           [0, 3.7, 0], 8, [1.6, 1.6, 1.6])
    runner = body_colours(LACQUER, LACQUER)
    runner["AiCustimizor"] = {"Type": "SAMURAI"}
    for shield in ("RoundShield", "KiteShield", "Buckler"):
        runner[shield + ":MeshRenderer"] = {"materials": [material(LACQUER)]}
    t["BossRunner"] = boss("BossRunner", "MeleeRunnerBoss", 40, 3, runner_boss_parts(), runner, [0, 1.1, 0.65],
                           [0, 2.8, 0], 4, [1.2, 1.2, 1.2], shield=True)
    for side in ("Left", "Right"):
        t["PlayerHand" + side] = hand(1 if side == "Right" else -1)
    return t


# -- The player's hands --------------------------------------------------------------------------
def hand(side):
    """A hand lying palm down, fingers along +z; the figure poser bends each "Finger" and the
    "Thumb" at its knuckle and tilts the whole hand up to cast. `side` is +1 for the right."""
    kids = [
        part("Palm", "Box", SKIN, [0, 0, 0], [0.1, 0.036, 0.1]),
        part("Knuckles", "Capsule", SKIN, [0, 0.004, 0.047], [0.03, 0.05, 0.03], rotation=[0, 0, 90]),
        part("Sigil", "Cylinder", GOLD, [0, 0.019, -0.005], [0.05, 0.002, 0.05], shading="Emissive"),
    ]
    # Index to little finger, the index beside the thumb on the inner side.
    for x, length, width in ((0.036, 0.076, 0.021), (0.012, 0.084, 0.022), (-0.012, 0.078, 0.021),
                             (-0.036, 0.062, 0.019)):
        kids.append({"name": "Finger", "position": [round(-x * side, 3), 0.002, 0.05],
                     "children": [part("Segment", "Capsule", SKIN, [0, 0, length / 2],
                                       [width, length / 2, width], rotation=[90, 0, 0])]})
    kids.append({"name": "Thumb", "position": [-0.048 * side, -0.006, 0.005], "rotation": [0, -28 * side, -12 * side],
                 "children": [part("Segment", "Capsule", SKIN, [0, 0, 0.032], [0.026, 0.034, 0.026],
                                   rotation=[90, 0, 0])]})
    kids += [
        part("Wrist", "Cylinder", SKIN, [0, -0.002, -0.085], [0.078, 0.05, 0.05], rotation=[90, 0, 0]),
        part("Cuff", "Cylinder", GOLD, [0, 0, -0.14], [0.125, 0.018, 0.11], rotation=[90, 0, 0]),
        part("Sleeve", "Cylinder", NAVY, [0, 0, -0.27], [0.12, 0.12, 0.105], rotation=[90, 0, 0]),
    ]
    return {"name": "Hand", "components": [{"type": "Animator", "controller": "controllers/hands.controller.json"}],
            "children": kids}


# -- Writing -------------------------------------------------------------------------------------
def text(template):
    """One component or child object a line, children of an instance indented below it."""
    items = []
    for key, value in template.items():
        if key == "components":
            items.append('  "components": [\n' + ",\n".join("    " + json.dumps(c) for c in value) + "\n  ]")
        elif key == "children":
            kids = []
            for c in value:
                if "children" in c:
                    head = json.dumps({k: v for k, v in c.items() if k != "children"})[:-1]
                    sub = ",\n".join("       " + json.dumps(g) for g in c["children"])
                    kids.append("    " + head + ', "children": [\n' + sub + "\n    ]}")
                else:
                    kids.append("    " + json.dumps(c))
            items.append('  "children": [\n' + ",\n".join(kids) + "\n  ]")
        else:
            items.append("  " + json.dumps(key) + ": " + json.dumps(value))
    return "{\n" + ",\n".join(items) + "\n}\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    folder = os.path.join(root, "assets", "prefabs")
    for name, template in templates().items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write(text(template))
        print(name)


if __name__ == "__main__":
    main()
