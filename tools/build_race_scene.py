#!/usr/bin/env python3
"""Builds assets/scenes/race.json from the level courses in assets/levels/levels.json.

The race scene is plain data; this script only saves writing fifteen courses and the HUD tree
by hand. Run it after editing the levels file:  python3 tools/build_race_scene.py
Tests build their small race fixture the same way from their own levels file (--levels, --out).
"""

import argparse
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS_FILE = ROOT / "assets" / "levels" / "levels.json"
SCENE_FILE = ROOT / "assets" / "scenes" / "race.json"

MARKER_LAYER = 8
STUNT_BOX_LAYER = 9

# The three jet skis: the starter, the stunt ski, and the fastest (realistic handling).
JET_SKIS = [
    {"mesh": "jetski1", "thrust": 500.0, "topSpeed": 20.0, "MaxHealth": 100.0, "mass": 1.0,
     "hasStuntFeature": False, "isRealistic": False},
    {"mesh": "jetski2", "thrust": 560.0, "topSpeed": 22.0, "MaxHealth": 120.0, "mass": 1.0,
     "hasStuntFeature": True, "isRealistic": False},
    {"mesh": "jetski3", "thrust": 720.0, "topSpeed": 28.0, "MaxHealth": 80.0, "mass": 1.05,
     "hasStuntFeature": True, "isRealistic": True},
]

# Rivals ride the starter's hull in their own colour, so no player's jet ski is mistaken for one.
# A rival's collider spans its hull as drawn (width, height, length), so rivals that touch show two
# hulls side by side, never one inside the other. (The player's jet skis keep their smaller box:
# it sets how a realistic jet ski pitches through a flip.)
RIVAL = {"mesh": "jetski1", "tint": [0.62, 0.5, 1.0, 1.0], "thrust": 470.0, "topSpeed": 19.0,
         "MaxHealth": 60.0, "mass": 1.0, "hull": [1.1, 0.7, 3.35]}


def obj(name, components=None, children=None, position=None, rotation=None, scale=None,
        active=None, tag=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, enabled=None, **fields):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def action(target, component, operation, argument=None):
    a = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        a["argument"] = argument
    return a


# ---------------------------------------------------------------- UI

def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                pivot=list(pivot), anchoredPosition=list(pos), sizeDelta=list(size))


def anchored(anchor, pos, size):
    return rect(anchor, anchor, pos, size)


def stretch():
    return rect((0, 0), (1, 1))


def text(name, value, anchor, pos, size, font=24, color=(1, 1, 1, 1), align=1, active=None):
    return obj(name, [anchored(anchor, pos, size),
                      comp("Text", text=value, fontSize=font, color=list(color), alignment=align)],
               active=active)


def image(name, anchor, pos, size, color, sprite="", extra=None, children=None, active=None):
    components = [anchored(anchor, pos, size), comp("Image", sprite=sprite, color=list(color))]
    return obj(name, components + (extra or []), children, active=active)


def button(name, label, anchor, pos, size, actions, color=(0.1, 0.45, 0.85, 1), font=26,
           active=None):
    return obj(name, [anchored(anchor, pos, size),
                      comp("Image", color=list(color), cornerRadius=12.0),
                      comp("Button", onClick=actions)],
               [text("Label", label, (0.5, 0.5), (0, 0), size, font)], active=active)


def fitted_width(label, font, padding=36, least=140):
    # Capitals of the HUD font advance about 0.62 of the size; the rest is room either side.
    return max(least, round(len(label) * font * 0.62 + padding))


def button_row(entries, y, font=24, gap=14):
    # One text size for the whole row, each button as wide as its label needs, centred as a row.
    widths = [fitted_width(label, font) for _, label, _, _ in entries]
    x = -(sum(widths) + gap * (len(widths) - 1)) / 2
    row = []
    for (name, label, actions, color), width in zip(entries, widths):
        row.append(button(name, label, (0.5, 0.5), (x + width / 2, y), (width, 60), actions,
                          color=color, font=font))
        x += width + gap
    return row


def panel(name, children, color=(0.03, 0.08, 0.16, 0.88), size=(560, 380), start_open=False,
          active=False, pos=(0, 0)):
    return obj(name, [anchored((0.5, 0.5), pos, size),
                      comp("Image", color=list(color), cornerRadius=18.0),
                      comp("PanelAnimation", startOpen=start_open, duration=0.3)],
               children, active=active)


UI_PATH = "@UI"
GC = "@GameController"


def turned_bar(name, length, thickness, degrees, color):
    return obj(name, [anchored((0.5, 0.5), (0, 0), (length, thickness)),
                      comp("Image", color=list(color), rotation=degrees)])


def landing_guide():
    # A side view: the level line, the two limits of the safe window and the jet ski's pitch.
    limit = 55
    window = (1, 1, 1, 0.55)
    dial = obj("Dial", [anchored((0.5, 0.5), (0, 0), (112, 112)),
                        comp("Image", sprite="circle", color=[0.02, 0.06, 0.12, 0.6])], [
        turned_bar("Level", 96, 2, 0, (1, 1, 1, 0.25)),
        turned_bar("LimitNoseUp", 100, 3, limit, window),
        turned_bar("LimitNoseDown", 100, 3, -limit, window),
        turned_bar("Pitch", 72, 10, 0, (0.25, 0.95, 0.35, 1)),
        obj("Nose", [anchored((0.5, 0.5), (36, 0), (30, 30)),
                     comp("Image", sprite="arrow_right", color=[0.25, 0.95, 0.35, 1])]),
        text("Label", "LANDING", (0.5, 0.5), (0, -70), (140, 20), 14, (0.8, 0.9, 1, 1)),
    ], active=False)
    return obj("LandingGuide", [anchored((0.5, 0.5), (200, 40), (112, 112)),
                                comp("LandingGuide", gc=GC, dial="@UI/InGame/LandingGuide/Dial",
                                     pitchBar="@UI/InGame/LandingGuide/Dial/Pitch",
                                     nose="@UI/InGame/LandingGuide/Dial/Nose")], [dial])


# Every HUD element that could sit over the next gate on the screen: each turns see-through
# while it does.
HUD_COVERS = ["TopBar", "TimerText", "CheckPointsLabel", "CheckPoints", "StuntCount", "HintText",
              "Position", "Split", "StuntHint", "HealthBar", "MiniMap", "SideView", "LandingGuide", "PauseButton", "FlipButton",
              "TouchPads/Throttle", "TouchPads/SteerLeft", "TouchPads/SteerRight"]


def gate_beacons():
    # Columns of light on the next gate and, dimmer, the one after; GateBeacons moves them.
    def column(name, width, height, alpha):
        return obj(name, [comp("MeshRenderer", mesh="cylinder", color=[1.0, 0.85, 0.2, alpha])],
                   scale=[width, height, width])
    return obj("GateBeacons", [comp("GateBeacons", gc=GC, next="@GateBeacons/Next",
                                    after="@GateBeacons/After")],
               [column("Next", 3.0, 70.0, 0.55), column("After", 2.0, 45.0, 0.22)])


def race_ui():
    ui_call = lambda op, arg=None: action(UI_PATH, "UIController", op, arg)  # noqa: E731
    # WATCH REPLAY opens the replay viewer on the race just ended; in the row, so the arrows
    # reach it.
    end_buttons = button_row([
        ("RestartButton", "RESTART", [ui_call("RestartLevel")], (0.1, 0.45, 0.85, 1)),
        ("WatchReplayButton", "WATCH REPLAY", [action(GC, "GameController", "WatchReplay")],
         (0.45, 0.3, 0.75, 1)),
        ("MenuButton", "MENU", [ui_call("GoToMM")], (0.3, 0.3, 0.35, 1)),
    ], y=-130)
    # Shown by the race controller only when the next level is open.
    next_level = button("NextLevelButton", "NEXT LEVEL", (0.5, 0.5), (0, -62), (440, 56),
                        [action(GC, "GameController", "NextLevel")], color=(0.1, 0.65, 0.3, 1),
                        font=28, active=False)
    in_game = obj("InGame", [stretch()], [
        obj("TopBar", [rect((0, 1), (1, 1), (0, -34), (0, 68)),
                       comp("Image", color=[0.02, 0.06, 0.12, 0.55])]),
        text("TimerText", "", (0.5, 1), (0, -34), (220, 56), 40, active=False),
        text("CheckPointsLabel", "CHECKPOINTS", (0, 1), (110, -20), (200, 24), 16, (0.7, 0.85, 1, 1)),
        text("CheckPoints", "0 / 0", (0, 1), (110, -46), (200, 36), 30),
        obj("StuntCount", [anchored((1, 1), (-110, -46), (200, 36)),
                           comp("Text", text="0 / 0", fontSize=30, color=[1, 1, 1, 1], alignment=1)],
            [text("StuntLabel", "STUNTS", (0.5, 1), (0, 8), (200, 24), 16, (0.7, 0.85, 1, 1))],
            active=False),
        text("HintText", "", (0.5, 1), (0, -92), (700, 34), 24, (1, 0.95, 0.6, 1)),
        # The player's place on levels with rivals (RacePlaces), between the timer and the
        # stunt counter.
        text("Position", "", (1, 1), (-290, -34), (150, 48), 34, (1, 0.9, 0.4, 1), active=False),
        # At each checkpoint, against the best run: green ahead, red behind.
        text("Split", "", (0.5, 1), (0, -134), (240, 44), 36, active=False),
        # How to fly the stunts still to do, with this jet ski and these controls (StuntHelp);
        # along the bottom, clear of the hint and the split above and the pads in the corners.
        text("StuntHint", "", (0.5, 0), (0, 40), (760, 28), 19, (0.75, 0.95, 1, 1), active=False),
        image("HealthBar", (0, 1), (130, -96), (220, 20), (0.1, 0.1, 0.1, 0.8), children=[
            obj("Fill", [rect((0, 0), (1, 1), (0, 0), (-4, -4)),
                         comp("Image", color=[0.2, 0.9, 0.3, 1], fillMethod=1, fillAmount=1.0)]),
        ]),
        obj("MiniMap", [anchored((1, 1), (-100, -230), (160, 160)),
                        comp("Image", sprite="rt:MiniMap", color=[1, 1, 1, 1], cornerRadius=80.0),
                        comp("MiniMapMarkers", mapCamera="@MiniMapCamera", gc=GC)]),
        image("SideView", (0, 1), (110, -190), (192, 108), (1, 1, 1, 1), sprite="rt:SideView"),
        landing_guide(),
        # Points the way to the next gate while it is off the screen (NextGateGuide places it).
        image("GateArrow", (0.5, 0.5), (0, 0), (44, 44), (1, 0.88, 0.1, 0.95), sprite="arrow_up",
              active=False),
        # Shown by START: on the brief nothing runs yet, and a pause would stack over it.
        button("PauseButton", "II", (1, 1), (-40, -110), (56, 56), [ui_call("GamePause", True)],
               color=(0.1, 0.1, 0.15, 0.7), active=False),
        obj("FlipButton", [anchored((1, 0), (-100, 210), (120, 80)),
                           comp("Image", color=[0.9, 0.3, 0.1, 0.9], cornerRadius=12.0),
                           comp("Button", onClick=[action(GC, "GameController", "XFlipStunt", 1)])],
            [text("Label", "FLIP", (0.5, 0.5), (0, 8), (120, 50), 28),
             text("Key", "SPACE", (0.5, 0.5), (0, -22), (120, 24), 15, (1, 0.9, 0.8, 1))],
            active=False),
        # Shown only once the player touches the screen; keys and gamepads hide them again.
        obj("TouchPads", [stretch(), comp("TouchOnly")], [
            obj("Throttle", [anchored((1, 0), (-250, 80), (130, 130)),
                             comp("Image", color=[0.1, 0.7, 0.3, 0.45], cornerRadius=65.0),
                             comp("OnScreenAxisControl", axis="Vertical", value=1.0)],
                [text("Label", "GO", (0.5, 0.5), (0, 0), (130, 130), 30)]),
            obj("SteerLeft", [anchored((0, 0), (80, 80), (120, 120)),
                              comp("Image", color=[1, 1, 1, 0.3], cornerRadius=60.0),
                              comp("OnScreenAxisControl", axis="Horizontal", value=-1.0)],
                [text("Label", "<", (0.5, 0.5), (0, 0), (120, 120), 48)]),
            obj("SteerRight", [anchored((0, 0), (220, 80), (120, 120)),
                               comp("Image", color=[1, 1, 1, 0.3], cornerRadius=60.0),
                               comp("OnScreenAxisControl", axis="Horizontal", value=1.0)],
                [text("Label", ">", (0.5, 0.5), (0, 0), (120, 120), 48)]),
        ]),
    ])
    recommended = panel("RecommendedPanel", [
        text("Title", "RECOMMENDED JET SKI", (0.5, 0.5), (0, 115), (500, 40), 28, (1, 0.85, 0.3, 1)),
        image("RecommendedImage", (0.5, 0.5), (0, 25), (240, 110), (1, 1, 1, 1), sprite="jetski2"),
        text("Body", "This course suits a better jet ski. Win coins and buy one in the garage.",
             (0.5, 0.5), (0, -62), (500, 44), 18),
        button("CloseButton", "OK", (0.5, 0.5), (0, -122), (160, 44),
               [action("@UI/RecommendedPanel", "PanelAnimation", "Toggle")]),
    ], color=(0.03, 0.08, 0.16, 1.0), size=(540, 316), pos=(0, 20))  # opaque over the brief
    ui = obj("UI", [
        stretch(),
        comp("UIController",
             fadePanel="@UI/FadePanel", LevelComplete="@UI/LevelCompletePanel",
             LevelFailed="@UI/LevelFailedPanel", levelFailedText="@UI/LevelFailedPanel/FailedText",
             InGame="@UI/InGame", PausePanel="@UI/PausePanel", BriefPanel="@UI/BriefPanel",
             levelBriefText="@UI/BriefPanel/BriefText",
             levelRewardText="@UI/LevelCompletePanel/RewardText",
             timerText="@UI/InGame/TimerText", CheckPoints="@UI/InGame/CheckPoints",
             hintText="@UI/InGame/HintText", stuntCountText="@UI/InGame/StuntCount",
             healthFiller="@UI/InGame/HealthBar/Fill", BF_button="@UI/InGame/FlipButton",
             ActionFlash="@UI/ActionFlash",
             ActionBars=["@UI/ActionBarTop", "@UI/ActionBarBottom"],
             NextLevelButton="@UI/LevelCompletePanel/NextLevelButton",
             levelFailedDetailText="@UI/LevelFailedPanel/DetailText",
             MomentPauseButton="@UI/ActionBarTop/PauseButton"),
        comp("RaceKeys", uic=UI_PATH, gc=GC, panelFocus="@UI/PanelFocus",
             recommendedPanel="@UI/RecommendedPanel"),
        comp("RaceTimesDisplay", gc=GC, bestRun=GC, briefBest="@UI/BriefPanel/BestTime",
             completeTime="@UI/LevelCompletePanel/BestTime",
             completeMedal="@UI/LevelCompletePanel/Medal", split="@UI/InGame/Split"),
        comp("RacePlaces", gc=GC, position="@UI/InGame/Position",
             finishOrder="@UI/LevelCompletePanel/FinishOrder/List",
             finishCard="@UI/LevelCompletePanel/FinishOrder"),
        comp("StuntHelp", gc=GC, hint="@UI/InGame/StuntHint", brief="@UI/BriefPanel/BriefText",
             flipKey="@UI/InGame/FlipButton/Key"),
        comp("NextGateGuide", gc=GC, view="@MainCamera", edgeArrow="@UI/InGame/GateArrow",
             covers=[f"@UI/InGame/{name}" for name in HUD_COVERS]),
    ], [
        # Drops on the lens sit under the HUD.
        obj("WaterDrops", [stretch(), comp("Image", sprite="waterdrops", color=[1, 1, 1, 0])]),
        in_game,
        # Raised and kept short so it clears the on-screen pads in the bottom corners.
        panel("BriefPanel", [
            text("Title", "MISSION", (0.5, 0.5), (0, 118), (500, 44), 34, (1, 0.85, 0.3, 1)),
            text("BriefText", "", (0.5, 0.5), (0, 28), (500, 130), 22),
            text("BestTime", "", (0.5, 0.5), (0, -50), (520, 26), 18, (1, 0.85, 0.3, 1)),
            button("StartButton", "START", (0.5, 0.5), (0, -105), (240, 66),
                   [action(GC, "GameController", "GameStart"),
                    action("@UI/BriefPanel", "PanelAnimation", "Toggle"),
                    action("@UI/InGame/PauseButton", "GameObject", "SetActive", True)],
                   color=(0.1, 0.65, 0.3, 1), font=30),
        ], size=(540, 316), pos=(0, 20)),
        panel("PausePanel", [
            text("Title", "PAUSED", (0.5, 0.5), (0, 120), (400, 50), 40),
            button("ResumeButton", "RESUME", (0.5, 0.5), (0, 30), (260, 62), [ui_call("GamePause", False)],
                   color=(0.1, 0.65, 0.3, 1)),
            button("RestartButton", "RESTART", (0.5, 0.5), (0, -45), (260, 62), [ui_call("RestartLevel")]),
            button("MenuButton", "MENU", (0.5, 0.5), (0, -120), (260, 62), [ui_call("GoToMM")],
                   color=(0.3, 0.3, 0.35, 1)),
        ], size=(420, 360)),
        panel("LevelCompletePanel", [
            text("Title", "LEVEL COMPLETE", (0.5, 0.5), (0, 140), (520, 50), 40, (0.4, 1, 0.5, 1)),
            text("RewardLabel", "REWARD", (0.5, 0.5), (0, 98), (400, 26), 18, (0.7, 0.85, 1, 1)),
            text("RewardText", "", (0.5, 0.5), (0, 66), (400, 44), 34, (1, 0.85, 0.3, 1)),
            text("BestTime", "", (0.5, 0.5), (0, 26), (520, 32), 24),
            text("Medal", "", (0.5, 0.5), (0, -4), (520, 26), 20),
            next_level,
            # A card beside the panel, so the panel's own lines stay where they are.
            obj("FinishOrder", [anchored((1, 0.5), (100, 40), (180, 190)),
                                comp("Image", color=[0.03, 0.08, 0.16, 0.88], cornerRadius=14.0)],
                [text("Title", "FINISH", (0.5, 1), (0, -22), (170, 28), 20, (0.7, 0.85, 1, 1)),
                 text("List", "", (0.5, 0.5), (0, -14), (170, 150), 22)], active=False),
        ] + end_buttons, size=(560, 400)),
        panel("LevelFailedPanel", [
            text("Title", "LEVEL FAILED", (0.5, 0.5), (0, 130), (520, 50), 40, (1, 0.4, 0.35, 1)),
            text("FailedText", "", (0.5, 0.5), (0, 45), (500, 90), 24),
            text("DetailText", "", (0.5, 0.5), (0, -25), (500, 40), 22, (1, 0.85, 0.3, 1)),
        ] + end_buttons),
        recommended,
        # The HUD is hidden during the action camera's moment; the bar offers the pause instead.
        obj("ActionBarTop", [rect((0, 1), (1, 1), (0, -40), (0, 80)),
                             comp("Image", color=[0, 0, 0, 1]),
                             comp("PanelAnimation", duration=0.4, scaleIn=False)],
            [button("PauseButton", "II", (1, 0.5), (-40, 0), (56, 56), [ui_call("GamePause", True)],
                    color=(0.2, 0.2, 0.25, 0.9))], active=False),
        obj("ActionBarBottom", [rect((0, 0), (1, 0), (0, 40), (0, 80)),
                                comp("Image", color=[0, 0, 0, 1]),
                                comp("PanelAnimation", duration=0.4, scaleIn=False)], active=False),
        obj("ActionFlash", [stretch(), comp("Image", color=[1, 1, 1, 0.85]),
                            comp("PanelAnimation", duration=0.15, scaleIn=False, flash=True)], active=False),
        obj("FadePanel", [stretch(), comp("Image", color=[0, 0, 0, 1]),
                          comp("PanelAnimation", startOpen=True, duration=0.5, scaleIn=False)]),
        # The keyboard's focus on the pause and end panels and the recommendation; RaceKeys turns
        # it on while one is open.
        obj("PanelFocus", [comp("FocusNavigator", enabled=False, firstChoices=[
            "@UI/RecommendedPanel/CloseButton",
            "@UI/LevelCompletePanel/NextLevelButton", "@UI/LevelCompletePanel/RestartButton",
            "@UI/LevelFailedPanel/RestartButton", "@UI/PausePanel/ResumeButton"])]),
    ])
    return ui


# ---------------------------------------------------------------- jet skis

def jet_ski(name, tuning, tag, ai, realistic, stunt, extra_children=None, position=None, rotation=None,
            active=False):
    overrides = {
        "Rigidbody.mass": tuning["mass"],
        "JetSkiController.thrust": tuning["thrust"],
        "JetSkiController.topSpeed": tuning["topSpeed"],
        "JetSkiController.MaxHealth": tuning["MaxHealth"],
        "JetSkiController.isRealistic": realistic,
        "JetSkiController.hasStuntFeature": stunt,
        "JetSkiController.isAI": ai,
        "Hull:tag": tag,
        "Mesh:MeshRenderer.mesh": tuning["mesh"],
    }
    if "hull" in tuning:
        overrides["Hull:BoxCollider.size"] = tuning["hull"]
    if "tint" in tuning:
        overrides["Mesh:MeshRenderer.color"] = tuning["tint"]
    if not ai:
        overrides["JetSkiController.camWork"] = "@SideCam"
        overrides["JetSkiController.waterDrops"] = "@UI/WaterDrops"
    instance = {"prefab": "prefabs/jetski.json", "name": name, "active": active, "overrides": overrides}
    if position is not None:
        instance["position"] = position
    if rotation is not None:
        instance["rotation"] = rotation
    if extra_children:
        instance["children"] = extra_children
    return instance


def stunt_marker():
    return obj("StuntMarker", [
        comp("SphereCollider", radius=0.35, layer=MARKER_LAYER),
        comp("StuntManager", gc=GC, allPoints=["@StuntRig/StuntBack", "@StuntRig/StuntDown",
                                               "@StuntRig/StuntFront", "@StuntRig/StuntUp"]),
    ], position=[0, 2.2, 0])


def player_boats():
    boats = []
    for i, tuning in enumerate(JET_SKIS, start=1):
        boats.append(jet_ski(f"JetSki{i}", tuning, "PlayerMesh", False, tuning["isRealistic"],
                             tuning["hasStuntFeature"], [stunt_marker()]))
    return obj("PlayerBoats", children=boats)


def stunt_rig():
    # One full turn about the sideways axis carries the marker (2.2 m above the body) through
    # all four boxes around the rig, which keeps the take-off heading in the air.
    def box(name, position, kind):
        return obj(name, [comp("BoxCollider", isTrigger=True, size=[3.0, 1.6, 1.6], layer=STUNT_BOX_LAYER),
                          comp("StuntBox", pointType=kind)], position=position)
    # The cinematic camera rides with the rig, so the action moment starts beside the jet ski.
    free_look = obj("FreeLookCam", [comp("FreeLookCameraRig", enabled=False, target="@StuntRig",
                                         orbitSpeed=20.0)],
                    [obj("Camera", [comp("Camera", fieldOfView=55.0, depth=1.0)])],
                    position=[9, 4, 12])
    return obj("StuntRig", children=[
        free_look,
        box("StuntBack", [0, 0, -2.2], 0),
        box("StuntDown", [0, -2.2, 0], 2),
        box("StuntFront", [0, 0, 2.2], 1),
        box("StuntUp", [0, 2.2, 0], 2),
    ])


def ghost():
    # Shown from START when there is a best run to race; it has no collider, so it meets nothing.
    return obj("Ghost", [comp("GhostRider", gc=GC, bestRun=GC, mesh="@Ghost/Mesh")], [
        # Faded out near a camera: ridden just behind the player it would fill the chase view.
        obj("Mesh", [comp("MeshRenderer", mesh="jetski1", color=[0.85, 1.0, 1.0, 0.55],
                          castsShadow=False, fadeNear=8.0)]),
    ], active=False)


# ---------------------------------------------------------------- levels

def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def hints_for(level):
    total = len(level["checkpoints"])
    hints = []
    for i in range(total + 1):
        if i == total:
            hints.append("Course complete!")
        elif i == total - 1:
            # What is left of the stunts is said beside it (StuntHelp), and only while it is.
            hints.append("Last checkpoint ahead!")
        else:
            hints.append(f"Head for checkpoint {i + 1} of {total}")
    for index, value in level.get("hints", {}).items():
        hints[int(index)] = value
    return hints


def brief_for(level):
    total = len(level["checkpoints"])
    stunts = level.get("stunts", 0)
    parts = [level["intro"], f"Pass {total} checkpoints in {level['time']} seconds."]
    if stunts:
        parts.append(f"Perform {stunts} stunt{'s' if stunts > 1 else ''} on the way.")
    return " ".join(parts)


def medal_fields(level):
    """A level's gold, silver and bronze times (seconds in the levels file) in milliseconds."""
    gold, silver, bronze = level.get("medals", [0, 0, 0])
    return {"GoldTimeMs": round(gold * 1000), "SilverTimeMs": round(silver * 1000),
            "BronzeTimeMs": round(bronze * 1000)}


def level_object(number, level):
    path = f"@Levels/Level{number}"
    spawn = level["spawn"]
    points = level["checkpoints"]
    children = [obj("Spawn", position=[spawn[0], 0.0, spawn[1]], rotation=[0, spawn[2], 0])]
    previous = (spawn[0], spawn[1])
    for i, (x, z) in enumerate(points, start=1):
        overrides = {}
        if i < len(points):
            overrides["Checkpoint.NextCheckPoint"] = f"@../CheckPoint_{i + 1}"
        children.append({"prefab": "prefabs/checkpoint.json", "name": f"CheckPoint_{i}",
                         "active": i == 1, "position": [x, 0.0, z],
                         "rotation": [0, round(heading(previous, (x, z)), 2), 0],
                         "overrides": overrides})
        previous = (x, z)
    for i, (x, z, yaw) in enumerate(level.get("ramps", []), start=1):
        children.append({"prefab": "prefabs/ramp.json", "name": f"Ramp{i}", "position": [x, 0, z],
                         "rotation": [0, yaw, 0]})
    for i, (x, z) in enumerate(level.get("barrels", []), start=1):
        children.append({"prefab": "prefabs/barrel.json", "name": f"Barrel{i}", "position": [x, 0, z]})
    for i, (x, z) in enumerate(level.get("buoys", []), start=1):
        children.append({"prefab": "prefabs/buoy.json", "name": f"Buoy{i}", "position": [x, 0, z]})
    for i, (x, z, size) in enumerate(level.get("rocks", []), start=1):
        children.append({"prefab": "prefabs/rock.json", "name": f"Rock{i}", "position": [x, -size * 0.3, z],
                         "scale": [size, size * 0.8, size]})
    for i, (x, z) in enumerate(level.get("actioncams", []), start=1):
        children.append({"prefab": "prefabs/action_cam.json", "name": f"ActionCam{i}",
                         "position": [x, 0, z]})
    rivals = level.get("rivals", [])
    start_events = [action("@Ghost", "GhostRider", "Appear")]
    if rivals:
        # A level may set its rivals' pace ("rivalThrust"); the default trails every player ski.
        tuning = dict(RIVAL, thrust=level.get("rivalThrust", RIVAL["thrust"]))
        rival_objects = [jet_ski(f"Rival{i}", tuning, "AI", True, False, False, active=True,
                                 position=[x, 0.0, z], rotation=[0, spawn[2], 0])
                         for i, (x, z) in enumerate(rivals, start=1)]
        children.append(obj("Rivals", children=rival_objects, active=False))
        start_events.append(action(f"{path}/Rivals", "GameObject", "SetActive", True))
    return obj(f"Level{number}", [comp(
        "LevelManager",
        SpawnPosition=f"{path}/Spawn",
        TotalCheckPoint=len(points),
        stuntTotal=level.get("stunts", 0),
        RecommendedJetSki=level["recommended"],
        RecommendedPanel="@UI/RecommendedPanel",
        RecommendedImage="@UI/RecommendedPanel/RecommendedImage",
        recommendedSprite=f"jetski{level['recommended']}",
        checkPointTask=hints_for(level),
        levelBrief=brief_for(level),
        LevelRewardCoins=level["reward"],
        uic=UI_PATH,
        gc=GC,
        TimeToDrop=level["time"],
        GameStartEvents=start_events,
        **medal_fields(level))], children, active=False)


# ---------------------------------------------------------------- scene

def scene(levels):
    level_objects = [level_object(n, level) for n, level in enumerate(levels, start=1)]
    return {"objects": [
        # First, so the layer rule is in force before any collider joins the world.
        obj("PhysicsLayers", [comp("ExclusiveLayer", layer=MARKER_LAYER, partner=STUNT_BOX_LAYER)]),
        obj("GameController", [comp(
            "GameController", uic=UI_PATH, PlayerCamera="@MainCamera", SideCam="@SideCam",
            forceDirection="@ForceDirection", stuntParent="@StuntRig",
            PlayerBoats=["@PlayerBoats/JetSki1", "@PlayerBoats/JetSki2", "@PlayerBoats/JetSki3"],
            Levels=[f"@Levels/Level{n}" for n in range(1, len(levels) + 1)],
            CheckPointSound="@GameController/CheckPointSound", waterOcean="@Ocean"),
            comp("Autopilot", enabled=False, gc=GC),
            comp("BestRun", gc=GC)],
            [obj("CheckPointSound", [comp("AudioSource", clip="checkpoint")])]),
        obj("Ocean", [comp("MeshRenderer", mesh="water", color=[0.05, 0.32, 0.52, 1.0]),
                      comp("OffsetTexture", offsetX=0.01, offsetY=0.02)]),
        # Still, unlike the ocean mesh that follows the jet ski, so the broadphase never has to
        # re-sort it; wide enough for a full-throttle run out of any course.
        obj("WaterVolume", [comp("BoxCollider", isTrigger=True, center=[0, -1.5, 0],
                                 size=[6000, 3, 6000])], tag="Water"),
        obj("ForceDirection"),
        stunt_rig(),
        player_boats(),
        ghost(),
        obj("Levels", children=level_objects),
        gate_beacons(),
        obj("MainCamera", [comp("Camera", fieldOfView=60.0), comp("FollowCameraRig"), comp("CameraShake")],
            position=[0, 4, -10]),
        # The side picture is shown 16:9 in the HUD; drawn at that shape it is not squeezed, and
        # it costs little more than half the pixels of a square one. Its 30 degrees high frame
        # spans the 50 degrees across that the square picture did.
        obj("SideCam", [comp("LookAtTarget", CamPivot="@SideCam/Pivot",
                             mTransCam="@SideCam/Pivot/Camera"),
                        comp("RenderTexture", name="SideView", width=256, height=144)], [
            # Its jet ski is always 17 m off or more: scenery well inside that, such as a ramp
            # passing right in front of the lens, is left out rather than filling the view. The
            # side picture is an extra the low graphics setting leaves out.
            obj("Pivot", children=[obj("Camera", [comp("Camera", fieldOfView=30.0, nearCull=8.0,
                                                       targetTexture="SideView",
                                                       highQualityOnly=True)],
                                       position=[5, 2.5, -18])]),
        ]),
        # Spray is under a pixel at the map's scale and lies under the markers; a hundred jet
        # skis' of it cost the driver more than the rest of the map.
        obj("MiniMapCamera", [comp("Camera", orthographic=True, orthographicSize=90.0,
                                   targetTexture="MiniMap", drawParticles=False),
                              comp("miniCameraScript", gc=GC)],
            position=[0, 150, 0], rotation=[90, 0, 0]),
        obj("GUIManager", [comp("GUIManager", MiniMapTexture="MiniMap", MiniMapMaterial="MiniMap")]),
        obj("Sun", [comp("Light")]),
        # A race started straight from the command line still finds the ad service running.
        obj("AdStartUp", [comp("removeprefabs")]),
        obj("FpsDisplay", [comp("FpsDisplay")]),
        obj("Audio", children=[
            obj("Music", [comp("AudioSource", clip="music", loop=True, volume=0.6)]),
            obj("Flash", [comp("AudioSource", clip="flash")]),
        ]),
        race_ui(),
    ]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=pathlib.Path, default=LEVELS_FILE)
    parser.add_argument("--out", type=pathlib.Path, default=SCENE_FILE)
    args = parser.parse_args()
    levels = json.loads(args.levels.read_text())["levels"]
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(json.dumps(scene(levels), indent=1) + "\n")
    print(f"wrote {args.out} with {len(levels)} levels")


if __name__ == "__main__":
    main()
