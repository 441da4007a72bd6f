#!/usr/bin/env python3
"""Builds assets/scenes/menu.json: boot splash, main menu, settings, level select, garage.

The level names and the jet ski prices come from assets/levels/levels.json, so the menu always
matches the races. Run it after editing the levels file:  python3 tools/build_menu_scene.py
"""

import argparse
import json
import pathlib

from build_race_scene import (JET_SKIS, LEVELS_FILE, ROOT, action, anchored, comp, image,
                              medal_fields, obj, rect, stretch, text)

SCENE_FILE = ROOT / "assets" / "scenes" / "menu.json"

MENU = "@Mainmenu"
CONSENT = "@Consent"
GOLD = (1, 0.84, 0.3, 1)
PALE = (0.75, 0.88, 1, 1)
BLUE = (0.1, 0.45, 0.85, 1)
GREEN = (0.1, 0.65, 0.3, 1)
GREY = (0.3, 0.32, 0.38, 1)
SELECTED = (0.35, 0.9, 0.5, 1)
DIM = (0.0, 0.03, 0.08, 0.62)
BOX = (0.03, 0.08, 0.16, 0.94)
GARAGE_SPOT = [500.0, 0.35, 0.0]
JET_SKI_MESHES = ["jetski1", "jetski2", "jetski3"]
JET_SKI_NAMES = ["WAVE RIDER", "STUNT STAR", "SPEED KING"]
# JetSkiController.turnRate (rad/s at full lock), for a jet ski whose tuning does not set its own.
TURN_RATE = 2.2
PROMO_TILE_SIZE = 160
GAME_PACKAGE = "com.wavecrest.jetskistunts"

TIPS = [
    "Steer with the arrow keys, WASD, the left stick or the on-screen pads.",
    "Hit a ramp at full throttle for a long jump.",
    "Press the flip button (Space) in the air to turn a stunt.",
    "Some levels demand stunts: the last checkpoint only counts once they are done.",
    "Red barrels explode on contact. Give them a wide berth.",
    "Every bump costs health. With no health left, the next touch ends the race.",
    "Win races to earn coins, then buy faster jet skis in the garage.",
    "A replayed level still pays 250 coins.",
    "The speed king handles realistically: land it level or it capsizes.",
    "Watch the countdown: the passenger will not wait for ever.",
]


def menu_call(operation, argument=None):
    return action(MENU, "MainMenuController", operation, argument)


def set_active(target, active):
    return action(target, "GameObject", "SetActive", active)


def button(name, label, anchor, pos, size, actions, color=BLUE, font=26, active=None,
           interactable=True, extra=None, children=None, radius=12.0):
    fields = {"onClick": actions}
    if not interactable:
        fields["interactable"] = False
    label_obj = text("Label", label, (0.5, 0.5), (0, 0), size, font)
    return obj(name, [anchored(anchor, pos, size), comp("Image", color=list(color), cornerRadius=radius),
                      comp("Button", **fields)] + (extra or []),
               [label_obj] + (children or []), active=active)


def animated(item, delay):
    """A main menu item that tweens in and out with the cascade."""
    item["components"] += [comp("PanelAnimation", duration=0.35),
                           comp("PlayUIAnim", delay=delay)]
    return item


def overlay(name, box_children, size, active=False, extra=None):
    """A dimmed full-screen layer with a box: it covers, and so blocks, the screen beneath."""
    return obj(name, [stretch(), comp("Image", color=list(DIM))] + (extra or []), [
        obj("Box", [anchored((0.5, 0.5), (0, 0), size),
                    comp("Image", color=list(BOX), cornerRadius=18.0)], box_children),
    ], active=active)


def lock_picture(name, pos, scale=1.0, active=None, color=GOLD, children=None):
    """A padlock: a ring for the shackle over a rounded body."""
    w, h = 44 * scale, 36 * scale
    return obj(name, [anchored((0.5, 0.5), pos, (w, h)),
                      comp("Image", color=list(color), cornerRadius=6.0 * scale)], [
        obj("Shackle", [anchored((0.5, 1), (0, 8 * scale), (32 * scale, 34 * scale)),
                        comp("Image", sprite="ring", color=list(color))]),
        obj("Keyhole", [anchored((0.5, 0.5), (0, 0), (8 * scale, 14 * scale)),
                        comp("Image", color=[0.1, 0.1, 0.12, 1], cornerRadius=3.0 * scale)]),
    ] + (children or []), active=active)


# ---------------------------------------------------------------- boot

def boot():
    return obj("Boot", [
        stretch(),
        comp("Image", sprite="gradient", color=[0.05, 0.22, 0.42, 1]),
        comp("loading", Mainmenu=MENU, fadePanel="@FadePanel", disclaimer="@Boot/Disclaimer"),
        comp("removeprefabs"),
    ], [
        obj("Splash", [stretch()], [
            text("Studio", "WAVECREST GAMES PRESENTS", (0.5, 0.5), (0, 150), (700, 30), 22, PALE),
            text("Title", "JET SKI", (0.5, 0.5), (0, 70), (800, 100), 96, GOLD),
            text("Subtitle", "STUNT RACING", (0.5, 0.5), (0, -20), (800, 60), 48),
            image("Wave", (0.5, 0.5), (0, -70), (420, 6), (0.3, 0.8, 1, 0.9)),
        ]),
        text("Disclaimer",
             "All stunts in this game are performed by virtual riders on virtual water. "
             "Do not try them at home: on real water wear a life jacket and follow the local "
             "boating rules.", (0.5, 0), (0, 70), (760, 80), 17, PALE),
    ])


# ---------------------------------------------------------------- main menu

def main_menu_panel():
    return obj("MMPanel", [stretch()], [
        animated(obj("Title", [anchored((0.5, 1), (0, -120), (760, 150))], [
            text("Top", "JET SKI", (0.5, 0.5), (0, 25), (760, 90), 84, GOLD),
            text("Bottom", "STUNT RACING", (0.5, 0.5), (0, -45), (760, 50), 40),
        ]), 0.0),
        animated(button("PlayButton", "PLAY", (0.5, 0.5), (0, -20), (300, 84),
                        [menu_call("PlayButton")], GREEN, font=42, radius=18.0), 0.15),
        animated(button("SettingsButton", "SETTINGS", (0.5, 0.5), (0, -120), (240, 56),
                        [menu_call("Settings")], GREY), 0.3),
        animated(button("MoreButton", "MORE GAMES", (0.5, 0), (-250, 60), (210, 54),
                        [menu_call("More")], BLUE, font=22), 0.4),
        animated(button("RateButton", "RATE US", (0.5, 0), (0, 60), (210, 54),
                        [menu_call("Rate")], BLUE, font=22), 0.5),
        animated(button("PrivacyButton", "PRIVACY", (0.5, 0), (250, 60), (210, 54),
                        [menu_call("PrivacyPolicy")], BLUE, font=22), 0.6),
        animated(promo_tile(), 0.7),
    ], active=False)


def promo_tile():
    """The cross-promotion tile: other apps' icons in turn; a tap opens the app's store page."""
    size = (PROMO_TILE_SIZE, PROMO_TILE_SIZE)
    tile = obj("PromoTile", [
        anchored((0.5, 0.5), (0, 0), size),
        comp("Image", color=list(BOX), cornerRadius=20.0),
        comp("Button", onClick=[action("@.", "CustomCrossPromo", "onClick")], interactable=False),
        comp("InteractableLook", whileDisabled="@Mainmenu/MMPanel/PromoSlot/Placeholder"),
        comp("CustomCrossPromo", ApplicationPackage=GAME_PACKAGE, is3DGame=True),
    ])
    # Until the first icon shows, the tile cannot be pressed and a card of its own covers it,
    # saying what will come there. It lies over the tile rather than inside it, so it keeps its
    # own colours: the shade of a disabled button, and the white that a rotation step finding no
    # promotion gives the tile's image, stay beneath it.
    placeholder = obj("Placeholder", [
        anchored((0.5, 0.5), (0, 0), size),
        comp("Image", color=[BOX[0], BOX[1], BOX[2], 1.0], cornerRadius=20.0),
    ], [
        image("Star", (0.5, 0.5), (0, 22), (64, 64), GOLD, sprite="star"),
        text("Line1", "MORE GAMES", (0.5, 0.5), (0, -30), (150, 24), 20, PALE),
        text("Line2", "SOON", (0.5, 0.5), (0, -54), (150, 22), 18, PALE),
    ])
    return obj("PromoSlot", [anchored((0, 0.5), (130, -20), size)], [
        text("Caption", "TRY THIS GAME", (0.5, 1), (0, 24), (220, 30), 22, PALE),
        tile,
        placeholder,
    ])


def selected_mark(name, x):
    """Marks the current quality choice: its button cannot be pressed, so it needs a plain sign.
    A sibling drawn under the button, since a button's children fade with it."""
    # Green, so it is not taken for the keyboard focus's gold frame.
    return obj(name, [stretch()], [
        obj("Frame", [anchored((0.5, 1), (x, -140), (174, 68)),
                      comp("Image", color=list(SELECTED), cornerRadius=16.0)]),
        text("Caption", "SELECTED", (0.5, 1), (x, -184), (160, 20), 15, SELECTED),
    ], active=False)


def quality_button(name, label, x, operation):
    mark = f"@Mainmenu/SettingsPanel/Box/{name}Selected"
    return button(name, label, (0.5, 1), (x, -140), (160, 54), [menu_call(operation)],
                  extra=[comp("InteractableLook", whileDisabled=mark)])


def settings_panel():
    box = [
        text("Title", "SETTINGS", (0.5, 1), (0, -40), (400, 44), 34, GOLD),
        text("GraphicsLabel", "GRAPHICS", (0.5, 1), (0, -92), (400, 28), 20, PALE),
        selected_mark("LowQButtonSelected", -90),
        selected_mark("HighQButtonSelected", 90),
        quality_button("LowQButton", "LOW", -90, "LowQ"),
        quality_button("HighQButton", "HIGH", 90, "HighQ"),
        button("FpsButton", "FPS COUNTER: OFF", (0.5, 1), (0, -228), (340, 50),
               [action("@FpsDisplay", "FpsDisplay", "ToggleShown")], GREY, font=20),
        button("GhostButton", "GHOST: ON", (0.5, 1), (0, -292), (340, 50),
               [action("@GhostSetting", "GhostSwitch", "Toggle")], GREY, font=20),
        button("PrivacyChoicesButton", "PRIVACY CHOICES", (0.5, 1), (0, -356), (340, 50),
               [action(CONSENT, "ConsentScript", "ShowConsentDialog")], GREY, font=20),
        button("CloseButton", "CLOSE", (0.5, 0), (0, 45), (200, 54), [menu_call("Settings")], GREEN),
    ]
    return overlay("SettingsPanel", box, (520, 484),
                   extra=[comp("PanelAnimation", duration=0.25)])


# ---------------------------------------------------------------- level select

def level_button(n, level):
    column, row = (n - 1) % 5, (n - 1) // 5
    pos = (-340 + column * 170, 118 - row * 116)
    tile = f"@Mainmenu/LSPanel/Levels/Level{n}"
    best = comp("LevelBestTime", level=n, timeText=f"{tile}/BestTime", medal=f"{tile}/Medal",
                **medal_fields(level))
    return button(f"Level{n}", "", (0.5, 0.5), pos, (150, 100), [menu_call("LevelSelect", n)],
                  BLUE, interactable=False,
                  extra=[comp("InteractableLook", whileDisabled=f"{tile}/Lock"), best],
                  children=[
                      text("Number", str(n), (0.5, 0.5), (0, 20), (150, 46), 40),
                      text("Name", level["name"].upper(), (0.5, 0.5), (0, -14), (146, 22), 14, PALE),
                      text("BestTime", "", (0.5, 0.5), (0, -36), (146, 22), 15, GOLD),
                      image("Medal", (0.5, 0.5), (-52, 28), (24, 24), GOLD, sprite="circle",
                            active=False),
                      # Clear of the name below, and low enough that the shackle stays inside.
                      lock_picture("Lock", (52, 14), 0.75),
                  ])


def level_select_panel(levels):
    popup = overlay("RewardVideoPOpup", [
        text("Title", "FREE LEVEL", (0.5, 1), (0, -40), (440, 40), 32, GOLD),
        text("Body", "Watch a short video to open the next level?", (0.5, 0.5), (0, 10),
             (440, 60), 22),
        button("WatchButton", "WATCH", (0.5, 0), (-100, 50), (170, 54),
               [action("@Mainmenu/LSPanel", "WatchVideoPopup", "WatchVideo", "showad")], GREEN),
        button("NoButton", "NO THANKS", (0.5, 0), (100, 50), (170, 54),
               [action("@Mainmenu/LSPanel", "WatchVideoPopup", "WatchVideo", "hidePopup")], GREY),
    ], (500, 260))
    notice = overlay("VideoNotAvalible", [
        text("Body", "No video is available right now.", (0.5, 0.5), (0, 0), (440, 60), 24),
    ], (480, 120))
    return obj("LSPanel", [
        stretch(),
        comp("Image", color=[0.0, 0.05, 0.12, 0.55]),
        comp("WatchVideoPopup", RewardVideoPOpup="@Mainmenu/LSPanel/RewardVideoPOpup",
             VideoNotAvalible="@Mainmenu/LSPanel/VideoNotAvalible"),
    ], [
        text("Title", "SELECT LEVEL", (0.5, 1), (0, -42), (500, 50), 40, GOLD),
        button("BackButton", "< BACK", (0, 1), (95, -42), (150, 52), [menu_call("BackToMM")], GREY),
        button("FreeLevelButton", "FREE LEVEL", (1, 0), (-120, 40), (190, 52),
               [action("@Mainmenu/LSPanel", "WatchVideoPopup", "WatchVideo", "showpopup")],
               (0.75, 0.45, 0.1, 1), font=22),
        # An opaque board under the grid, so the faded locked tiles show it and not the scene.
        obj("Board", [anchored((0.5, 0.5), (0, 2), (870, 372)),
                      comp("Image", color=[0.02, 0.07, 0.15, 1], cornerRadius=18.0)]),
        obj("Levels", [stretch()], [level_button(n, level) for n, level in enumerate(levels, 1)]),
        text("Help", "Win a level to open the next one.", (0.5, 0), (0, 40), (520, 30), 20, PALE),
        popup,
        notice,
    ], active=False)


# ---------------------------------------------------------------- garage

def garage_panel(prices):
    garage = "@Mainmenu/BSPanel"
    buy_buttons = [
        button(f"BuyButton{n}", f"BUY  {price}", (0.5, 0), (0, 62), (260, 70),
               [menu_call("BuyJetSki", price)], (0.85, 0.55, 0.1, 1), font=30, active=False)
        for n, price in enumerate(prices, 1)
    ]
    controls = obj("JetSkiSelectionButtons", [stretch()], [
        button("BackButton", "< BACK", (0, 1), (95, -42), (150, 52), [menu_call("BackToLS")], GREY),
        button("PreviousButton", "<", (0, 0.5), (80, 0), (90, 90), [menu_call("PreviousBoat")],
               font=48, radius=45.0),
        button("NextButton", ">", (1, 0.5), (-80, 0), (90, 90), [menu_call("NextBoat")],
               font=48, radius=45.0),
        button("GoButton", "GO!", (1, 0), (-130, 62), (200, 76), [menu_call("StartRace")], GREEN,
               font=40, radius=18.0),
    ] + buy_buttons)
    return obj("BSPanel", [stretch()], [
        text("Title", "GARAGE", (0.5, 1), (0, -42), (400, 50), 40, GOLD),
        controls,
        lock_picture("Lock", (-190, 120), 1.4, active=False, children=[
            text("Caption", "LOCKED", (0.5, 0), (0, -22), (160, 30), 24, GOLD),
        ]),
        overlay("NotEnoughCoins", [
            text("Title", "NOT ENOUGH COINS", (0.5, 1), (0, -45), (440, 40), 32, (1, 0.45, 0.35, 1)),
            text("Body", "Win races to earn more coins, then come back.", (0.5, 0.5), (0, 5),
                 (440, 60), 22),
            button("CloseButton", "OK", (0.5, 0), (0, 45), (160, 54),
                   [set_active(f"{garage}/NotEnoughCoins", False),
                    set_active(f"{garage}/JetSkiSelectionButtons", True)], GREEN),
        ], (500, 250)),
    ], active=False)


def coins():
    return obj("Coins", [anchored((1, 1), (-105, -42), (180, 50)),
                         comp("Image", color=[0.02, 0.06, 0.12, 0.75], cornerRadius=25.0)], [
        obj("Icon", [anchored((0, 0.5), (28, 0), (34, 34)), comp("Image", sprite="circle", color=list(GOLD))], [
            text("Mark", "C", (0.5, 0.5), (0, 0), (34, 34), 22, (0.55, 0.35, 0.0, 1)),
        ]),
        obj("CoinsText", [anchored((0, 0.5), (108, 0), (110, 44)),
                          comp("Text", text="0", fontSize=30, color=list(GOLD), alignment=0)]),
    ])


def loading_screen():
    return obj("Loading", [
        stretch(),
        comp("Image", color=[0.03, 0.12, 0.25, 1]),
        comp("hintLoading", hints=TIPS, hint_text="@Mainmenu/Loading/HintText"),
    ], [
        text("Title", "LOADING...", (0.5, 0.5), (0, 90), (600, 60), 48, GOLD),
        text("TipLabel", "TIP", (0.5, 0.5), (0, 10), (200, 30), 22, PALE),
        text("HintText", TIPS[0], (0.5, 0.5), (0, -40), (760, 70), 26),
    ], active=False)


def main_menu(levels, prices):
    level_paths = [f"@Mainmenu/LSPanel/Levels/Level{n}" for n in range(1, len(levels) + 1)]
    items = ["Title", "PlayButton", "SettingsButton", "MoreButton", "RateButton", "PrivacyButton",
             "PromoSlot"]
    return obj("Mainmenu", [
        stretch(),
        comp("MainMenuController",
             allLevels=level_paths,
             allJetSki=[f"@Garage/JetSki{n}" for n in range(1, 4)],
             FadePanel="@FadePanel", loading="@Mainmenu/Loading", MMCam="@Garage/MMCam",
             MMItems=[f"@Mainmenu/MMPanel/{name}" for name in items],
             MMPanel="@Mainmenu/MMPanel", LSPanel="@Mainmenu/LSPanel", BSPanel="@Mainmenu/BSPanel",
             JetSki_BuyButton=[f"@Mainmenu/BSPanel/JetSkiSelectionButtons/BuyButton{n}"
                               for n in range(1, 4)],
             GoButton="@Mainmenu/BSPanel/JetSkiSelectionButtons/GoButton",
             JetSkiSelectionButtons="@Mainmenu/BSPanel/JetSkiSelectionButtons",
             earnedCoinsText="@Mainmenu/Coins/CoinsText",
             NotEnoughCoins="@Mainmenu/BSPanel/NotEnoughCoins", Lock="@Mainmenu/BSPanel/Lock",
             SettingsPanel="@Mainmenu/SettingsPanel", levelsHelp="@Mainmenu/LSPanel/Help",
             lowQ="@Mainmenu/SettingsPanel/Box/LowQButton",
             highQ="@Mainmenu/SettingsPanel/Box/HighQButton"),
        comp("AudioSource", clip="button"),
    ], [
        main_menu_panel(),
        level_select_panel(levels),
        garage_panel(prices),
        coins(),
        settings_panel(),
        loading_screen(),
    ], active=False)


def focus(levels):
    consent = f"{CONSENT}/Dialog/Box"
    settings = "@Mainmenu/SettingsPanel/Box"
    garage = "@Mainmenu/BSPanel"
    level_select = "@Mainmenu/LSPanel"
    # The newest open level gets the focus first: the one a player most likely wants.
    newest_first = [f"{level_select}/Levels/Level{n}" for n in range(len(levels), 0, -1)]
    return obj("MenuFocus", [comp(
        "FocusNavigator",
        # The dialog opens with the focus on No, so a stray Return never gives consent.
        firstChoices=[f"{consent}/No", f"{settings}/CloseButton", f"{garage}/NotEnoughCoins/Box/CloseButton",
                      f"{level_select}/RewardVideoPOpup/Box/WatchButton",
                      "@Mainmenu/MMPanel/PlayButton", f"{garage}/JetSkiSelectionButtons/GoButton",
                      f"{garage}/JetSkiSelectionButtons/NextButton"] + newest_first,
        backButtons=[f"{consent}/Close", f"{settings}/CloseButton", f"{garage}/NotEnoughCoins/Box/CloseButton",
                     f"{level_select}/RewardVideoPOpup/Box/NoButton",
                     f"{level_select}/BackButton", f"{garage}/JetSkiSelectionButtons/BackButton"])])


def stat_bar(name, label, y, amount):
    bar = obj("Bar", [anchored((0, 1), (215, y), (150, 14)),
                      comp("Image", color=[0.12, 0.16, 0.24, 1], cornerRadius=7.0)], [
        obj("Fill", [stretch(), comp("Image", color=list(GOLD), cornerRadius=7.0, fillMethod=1,
                                     fillAmount=round(amount, 3))]),
    ])
    return obj(name, [stretch()], [
        text("Label", label, (0, 1), (75, y), (120, 22), 16, PALE),
        bar,
    ])


def stunt_rating(tuning):
    """How much of the stunts a jet ski does: jumps only, a flip button, or a flip button and
    flips flown by pitching in the air (realistic handling)."""
    if not tuning["hasStuntFeature"]:
        return 0.3, "JUMPS ONLY"
    if tuning["isRealistic"]:
        return 1.0, "FLIP BUTTON + FLIPS BY PITCH"
    return 0.7, "FLIP BUTTON"


def jet_ski_card(n, tuning):
    """Name and three bars from the jet ski's tuning; it shows while its model does."""
    top_speed = max(t["topSpeed"] for t in JET_SKIS)
    # Turning: the reciprocal of the full-lock turning circle at top speed.
    def tightness(t):
        return t.get("turnRate", TURN_RATE) / t["topSpeed"]
    tightest = max(tightness(t) for t in JET_SKIS)
    stunts, stunt_text = stunt_rating(tuning)
    return obj("Card", [anchored((0, 0), (175, 115), (300, 190)),
                        comp("Image", color=list(BOX), cornerRadius=16.0)], [
        text("Name", JET_SKI_NAMES[n - 1], (0.5, 1), (0, -24), (280, 32), 26, GOLD),
        stat_bar("TopSpeed", "TOP SPEED", -62, tuning["topSpeed"] / top_speed),
        stat_bar("Turning", "TURNING", -96, tightness(tuning) / tightest),
        stat_bar("Stunts", "STUNTS", -130, stunts),
        text("StuntKind", stunt_text, (0.5, 1), (0, -165), (280, 20), 14, PALE),
    ])


def garage_stage():
    x, y, z = GARAGE_SPOT
    models = [obj(f"JetSki{n}", [comp("MeshRenderer", mesh=mesh),
                                 comp("AxisRotator", Axis=[0, 24, 0])],
                  [jet_ski_card(n, JET_SKIS[n - 1])],
                  position=[x, y, z], rotation=[0, 140, 0], active=False)
              for n, mesh in enumerate(JET_SKI_MESHES, 1)]
    return obj("Garage", children=[
        obj("MMCam", [comp("Camera", enabled=False, fieldOfView=38.0, depth=1.0)],
            position=[x, y + 1.6, z - 6.2], rotation=[12, 0, 0]),
    ] + models)


def scene(levels, prices):
    return {"objects": [
        obj("Sun", [comp("Light")]),
        obj("MenuCamera", [comp("Camera", fieldOfView=55.0)], position=[0, 3.2, -12],
            rotation=[6, 0, 0]),
        obj("Ocean", [comp("MeshRenderer", mesh="water", color=[0.05, 0.32, 0.52, 1.0]),
                      comp("OffsetTexture", offsetX=0.01, offsetY=0.02)]),
        obj("Showcase", [comp("MeshRenderer", mesh="jetski2"), comp("AxisRotator", Axis=[0, 18, 0])],
            position=[6.6, 0.3, 3], rotation=[0, 150, 0]),
        garage_stage(),
        boot(),
        main_menu(levels, prices),
        focus(levels),
        obj("FpsDisplay", [comp("FpsDisplay",
                                switchLabel="@Mainmenu/SettingsPanel/Box/FpsButton/Label")]),
        # Always active, so the switch shows the stored choice before the settings first open.
        obj("GhostSetting", [comp("GhostSwitch",
                                  label="@Mainmenu/SettingsPanel/Box/GhostButton/Label")]),
        # Over every screen, so the question covers whatever it is asked over.
        {"prefab": "prefabs/consent_dialog.json"},
        # Last, so it covers everything; while it shows it takes every press.
        obj("FadePanel", [stretch(), comp("Image", color=[0, 0, 0, 1]),
                          comp("PanelAnimation", startOpen=True, duration=0.5, scaleIn=False),
                          comp("PlayUIAnim"), comp("Button", interactable=False)]),
    ]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=pathlib.Path, default=LEVELS_FILE)
    parser.add_argument("--out", type=pathlib.Path, default=SCENE_FILE)
    args = parser.parse_args()
    data = json.loads(args.levels.read_text())
    levels, prices = data["levels"], data["jetSkiPrices"]
    args.out.write_text(json.dumps(scene(levels, prices), indent=1) + "\n")
    print(f"wrote {args.out} with {len(levels)} level buttons")


if __name__ == "__main__":
    main()
