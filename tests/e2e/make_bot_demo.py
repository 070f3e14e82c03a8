#!/usr/bin/env python3
# Writes assets/scenes/BotDemo.json: twenty short levels of the shipped enemy, boss and trap
# templates with the whole game's managers and canvas, for bot games before the game's scene.
import json
import os

E, A, F, W, X = "EARTH", "AIR", "FIRE", "WATER", "ELECTRIC"
STAGE_GAP = 14.0  # between stands, units


def enemy(prefab, x, z, **set_):
    o = {"prefab": prefab, "name": prefab, "position": [x, 0, z], "rotation": [0, 180, 0]}
    if set_:
        o["set"] = set_
    return o


def singular(element, x, z):
    return enemy("EnemySingular", x, z, MeleeSingularAi={"ElementType": element})


def bender(element, x, z):
    return enemy("EnemyBender", x, z, BenderAi={"ElementType": element})


def trap(prefab, z):
    return {"prefab": prefab, "name": prefab, "position": [0, 0, z]}


# Each level: its type and its stages, each a list of objects local to the stand.
LEVELS = [
    ("NORMAL", [[enemy("EnemyMelee", 0, 9)]]),                                   # 1: earth taught
    ("NORMAL", [[enemy("EnemyMelee", -1, 9)], [enemy("EnemyMelee", 1, 10)]]),
    ("NORMAL", [[enemy("EnemyMelee", 0, 9)], [trap("TrapDoor", 4)]]),            # 3: fire taught
    ("NORMAL", [[enemy("EnemyIceMan", 0, 9)], [enemy("EnemyMeleeShield", 0, 10)]]),
    ("BOSS", [[enemy("BossBig", 0, 22, MeleeBigBoss={"Health": 50})]]),
    ("NORMAL", [[enemy("EnemyMelee", 0, 12)]]),                                  # 6: air taught
    ("NORMAL", [[singular(F, -1, 9), singular(E, 1.5, 12)]]),
    ("NORMAL", [[bender(F, 0, 16)]]),
    ("NORMAL", [[trap("TrapIce", 4)], [enemy("EnemyIceMan", 0, 9)]]),
    ("BOSS", [[enemy("BossIceBig", 0, 14)]]),
    ("NORMAL", [[trap("TrapFire", 4)], [enemy("EnemyMelee", 0, 10)]]),           # 11: water taught
    ("NORMAL", [[singular(W, 0, 9)], [enemy("EnemyMeleeShield", 0, 11)]]),
    ("NORMAL", [[enemy("EnemyMelee", -1.5, 9), enemy("EnemyIceMan", 1.5, 12)]]),
    ("NORMAL", [[bender(F, 0, 14)], [singular(A, 0, 10)]]),
    ("BOSS", [[enemy("BossRunner", 0, 16, MeleeRunnerBoss={"Health": 10})]]),
    ("NORMAL", [[singular(W, -1, 10), singular(F, 1, 13)], [trap("TrapDoor", 4)]]),
    ("NORMAL", [[enemy("EnemyMeleeShield", 0, 10)], [enemy("EnemyIceMan", 0, 10)]]),
    ("NORMAL", [[bender(W, -1, 16), enemy("EnemyMelee", 1, 11)]]),
    ("NORMAL", [[trap("TrapIce", 4)], [trap("TrapFire", 4)], [enemy("EnemyMelee", 0, 10)]]),
    ("BOSS", [[enemy("BossBig", 0, 22, MeleeBigBoss={"Health": 40})]]),
]


def level(i, kind, stages):
    lid = f"L{i}"
    children = []
    for k, objects in enumerate(stages):
        sid = f"{lid}s{k}"
        children.append({"name": f"Stage{k + 1}", "id": sid, "position": [0, 0, 1 + STAGE_GAP * k],
                         "components": [{"type": "StageController", "StandSign": sid + "stand", "OutSign": sid + "out"}],
                         "children": [{"name": "StandSign", "id": sid + "stand"},
                                      {"name": "OutSign", "id": sid + "out", "position": [0, 0, 1]}] + objects})
    children.append({"prefab": "FlowDemoLevelEnd", "id": lid + "end", "position": [0, 0, 1 + STAGE_GAP * len(stages)]})
    return {"name": f"Level {i + 1}", "active": False,
            "components": [{"type": "LevelManager", "mLevelEnd": lid + "end", "LevelType": kind}],
            "children": children}


def scene():
    rewards = [{"Name": F, "StartLevel": 1, "RewardLevel": 2}, {"Name": A, "StartLevel": 3, "RewardLevel": 5},
               {"Name": W, "StartLevel": 6, "RewardLevel": 10}, {"Name": X, "StartLevel": 11, "RewardLevel": 20}]
    game = [{"type": "GameStateManager"}, {"type": "CommonSaves"}, {"type": "MainLevelManager", "LevelsParent": "levels"},
            {"type": "RewardManager", "RewardsItems": rewards}, {"type": "MenuGlobals"}, {"type": "Globals"},
            {"type": "Utility"}, {"type": "ColorPaletteManager"}, {"type": "TamberSdkIntegration"},
            {"type": "GestureManager", "Read": True},
            {"type": "FactoryPlayer", "PrfPlayer": "Player"}, {"type": "FactoryEffect", "prfConfetti": "Confetti"},
            {"type": "FactoryElement", "PrfEarth": "Earth", "PrfFire": "Fire", "PrfWater": "Water", "PrfAir": "Air",
             "PrfElectiric": "Electiric"},
            {"type": "FactoryThrowable"}, {"type": "FactoryMisc", "prfMelted": "Melted", "prfBurn": "Burn"}]
    return {
        "settings": {"layers": ["OnlyGround"], "physics": {"only": {"OnlyGround": ["Default"]}}},
        "objects": [
            {"name": "Game", "components": game},
            {"prefab": "UiCanvas", "name": "Canvas"},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -1.5], "rotation": [8, 0, 0],
             "components": [{"type": "Camera"}, {"type": "CameraManager"}]},
            {"name": "Ground", "position": [0, -0.5, 100], "components": [{"type": "BoxCollider", "size": [80, 1, 300]}]},
            {"name": "Levels", "id": "levels", "children": [level(i, k, s) for i, (k, s) in enumerate(LEVELS)]},
        ]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with open(os.path.join(root, "assets", "scenes", "BotDemo.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
