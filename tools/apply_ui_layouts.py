#!/usr/bin/env python3
"""Writes the drawn UI's layouts (RectLayout, Canvas, label looks) into the UI objects of the
shipped scenes, by object id. Idempotent: rerun it after a scene changed; it touches nothing but
those components and keeps the files' formatting (json, two-space indent)."""
import json
import os
import sys

BG = [0.06, 0.08, 0.14, 1]
# Cards are opaque: a card over the game or over another card must read on its own.
CARD = [0.12, 0.15, 0.25, 1]
DIM = [0, 0, 0, 0.62]
ORANGE = [0.96, 0.55, 0.12, 1]
GREEN = [0.18, 0.66, 0.32, 1]
BLUE = [0.24, 0.42, 0.74, 1]
RED = [0.78, 0.24, 0.22, 1]
GREY = [0.30, 0.34, 0.46, 1]
GOLD = [1.0, 0.82, 0.3, 1]


def stretch(margin=0, background=None, radius=0):
    f = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "size": [-2 * margin, -2 * margin], "offset": [0, 0]}
    if background: f["background"] = background
    if radius: f["cornerRadius"] = radius
    return f


def at(anchor, size, offset=(0, 0), background=None, radius=0, pivot=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
         "size": list(size), "offset": list(offset)}
    if background: f["background"] = background
    if radius: f["cornerRadius"] = radius
    return f


def button(anchor, size, offset, color, pivot=None):
    return at(anchor, size, offset, color, min(size[1] / 2, 22), pivot)


def card(w, h):
    return at((0.5, 0.5), (w, h), (0, 0), CARD, 28)


def safe(layout):
    """The layout kept inside the screen's safe area: clear of the ad banners' bands."""
    return {**layout, "safeArea": True}


LABEL_BUTTON = {"fontSize": 30, "alignment": "center"}
LABEL_SMALL_BUTTON = {"fontSize": 26, "alignment": "center"}
LABEL_TITLE = {"fontSize": 44, "alignment": "top", "color": GOLD}

CANVAS = {"referenceResolution": [1280, 720], "match": 1}

START = {
    "canvas": {"layout": stretch(0, BG), "canvas": CANVAS},
    "startImage": {"layout": at((0.5, 0.5), (560, 280))},
    "privacyPanel": {"layout": card(780, 420), "label": {"fontSize": 28, "alignment": "top"}},
    "agreeButton": {"layout": button((0.5, 0), (280, 76), (150, 40), GREEN, (0.5, 0)),
                    "label": LABEL_BUTTON},
    "privacyButton": {"layout": button((0.5, 0), (280, 76), (-150, 40), BLUE, (0.5, 0)),
                      "label": LABEL_BUTTON},
    "adload": {"layout": stretch(0, DIM), "label": {"fontSize": 36}},
}

MENU_COLUMN = [("playBtn", 150, ORANGE, (340, 92)), ("moreGames", 40, BLUE, (300, 64)),
               ("rateUs", -40, BLUE, (300, 64)), ("privacyBtn", -120, GREY, (300, 64)),
               ("exitBtn", -200, RED, (300, 64))]


def selection(prefix):
    return {
        prefix + "Sel": {"layout": safe(card(900, 560)), "label": LABEL_TITLE},
        prefix + "Next": {"layout": button((1, 0), (240, 76), (-36, 36), ORANGE, (1, 0)),
                          "label": LABEL_BUTTON},
        prefix + "Back": {"layout": button((0, 0), (200, 76), (36, 36), GREY, (0, 0)),
                          "label": LABEL_BUTTON},
    }


MAIN_MENU = {
    "canvas": {"layout": stretch(0, BG), "canvas": CANVAS},
    "mainDialoge": {"layout": stretch()},
    "gameName": {"layout": safe(at((0.5, 1), (900, 110), (0, -36))),
                 "label": {"fontSize": 76, "alignment": "center", "color": GOLD}},
    "icon": {"layout": at((0.5, 0.5), (300, 300), (-230, -40), None, 0)},
    **{k: {"layout": button((0.5, 0.5), size, (220, y - 40), c),
           "label": LABEL_BUTTON if k == "playBtn" else LABEL_SMALL_BUTTON}
       for k, y, c, size in MENU_COLUMN},
    **selection("player"), **selection("mod"), **selection("env"),
    "playerSel": {"layout": safe(card(900, 560)),
                  "label": {**LABEL_TITLE, "text": "Choose your hero"}},
    "modSel": {"layout": safe(card(900, 560)),
               "label": {**LABEL_TITLE, "text": "Choose the robot's colours"}},
    "envSel": {"layout": safe(card(900, 560)),
               "label": {**LABEL_TITLE, "text": "Choose the city's light"}},
    "playmodePanel": {"layout": safe(card(900, 560)), "label": LABEL_TITLE},
    "freeMode": {"layout": button((0.5, 0.5), (320, 150), (-180, 10), GREEN),
                 "label": {"fontSize": 36}},
    "career": {"layout": button((0.5, 0.5), (320, 150), (180, 10), ORANGE),
               "label": {"fontSize": 36}},
    "playmodeBack": {"layout": button((0, 0), (200, 76), (36, 36), GREY, (0, 0)),
                     "label": LABEL_BUTTON},
    "levelScreen": {"layout": safe(card(940, 560)), "label": LABEL_TITLE},
    **{"level%d" % i: {"layout": button((0.5, 0.5), (130, 110),
                                        (-360 + (i % 6) * 144, 40 - (i // 6) * 130), ORANGE),
                       "label": {"fontSize": 24}} for i in range(12)},
    "loadScreen": {"layout": stretch(0, BG), "label": {"fontSize": 40}},
    "loadSlider": {"layout": at((0.5, 0), (760, 36), (0, 110), None, 0, (0.5, 0))},
    "qualityLoading": {"layout": stretch(), "label": {"fontSize": 40, "alignment": "bottom"}},
    "dialogExit": {"layout": safe(card(640, 320)), "label": {"fontSize": 32, "alignment": "top"}},
    "exitYes": {"layout": button((0.5, 0), (220, 72), (-130, 36), RED, (0.5, 0)),
                "label": LABEL_BUTTON},
    "exitNo": {"layout": button((0.5, 0), (220, 72), (130, 36), GREEN, (0.5, 0)),
               "label": LABEL_BUTTON},
}

PREW = {
    "canvas": {"layout": stretch(0, BG), "canvas": CANVAS},
    "loadScreen": {"layout": stretch(0, BG), "label": {"fontSize": 40}},
    "loadSlider": {"layout": at((0.5, 0), (760, 36), (0, 110), None, 0, (0.5, 0))},
}

HUD_LABEL = {"fontSize": 24, "alignment": "left"}
LABEL_CONTROL = {"fontSize": 24, "alignment": "center"}


def control(col, row, color, height=72):
    """An action button of the touch controls: packed into the bottom-right corner by column and
    row, and see-through, so police and cars that stop behind the player stay in sight."""
    rows = [24, 104, 170]
    return button((1, 0), (112, height), (-24 - 120 * col, rows[row]), color[:3] + [0.6], (1, 0))


# (id, column from the right, row from the bottom, colour, height)
ROBOT_CONTROLS = [("robotJumpButton", 0, 0, BLUE, 72), ("robotKickButton", 1, 0, ORANGE, 72),
                  ("robotPunchButton", 2, 0, RED, 72), ("robotCrouchButton", 0, 1, GREY, 72),
                  ("robotSprintButton", 1, 1, GREEN, 72), ("robotGunButton", 2, 1, GREY, 58),
                  ("robotUnarmButton", 2, 2, GREY, 58)]
DRAGON_CONTROLS = [("dragonJumpButton", 0, 0, BLUE, 72), ("dragonFireButton", 1, 0, RED, 72),
                   ("dragonSprintButton", 2, 0, ORANGE, 72), ("dragonUpButton", 0, 1, GREEN, 72),
                   ("dragonDownButton", 1, 1, GREY, 72)]

GAMEPLAY = {
    "canvas": {"layout": stretch(), "canvas": CANVAS},
    # Sized so the counters, the countdown and the pause button still fit side by side at 4:3;
    # the HUD and the cards keep below a top banner.
    "timer": {"layout": safe(at((0.5, 1), (320, 60), (0, -16), [0, 0, 0, 0.45], 22)),
              "label": {"fontSize": 26}},
    "destroy": {"layout": safe(at((0, 1), (290, 150), (16, -16), [0, 0, 0, 0.45], 18))},
    "trafficCarKills": {"layout": at((0, 1), (270, 44), (6, -8)), "label": HUD_LABEL},
    "robotKills": {"layout": at((0, 1), (270, 44), (6, -52)), "label": HUD_LABEL},
    "policeKills": {"layout": at((0, 1), (270, 44), (6, -96)), "label": HUD_LABEL},
    # Over the Play button, drawn after the pause card so that card shows it again.
    "statement": {"layout": safe(at((0.5, 0.5), (900, 160), (0, 130))),
                  "label": {"fontSize": 40, "color": GOLD},
                  "fade": {"delay": 4, "duration": 1.5, "showWhile": "pausedPanel"}},
    "gameControls": {"layout": stretch()},
    "mobileControls": {"layout": stretch()},
    "robotMoveJoystick": {"layout": at((0, 0), (220, 220), (40, 40), [1, 1, 1, 0.18], 110)},
    "robotAimJoystick": {"layout": at((1, 0), (200, 200), (-40, 300), [1, 1, 1, 0.12], 100)},
    **{k: {"layout": control(col, row, c, h), "label": LABEL_CONTROL}
       for k, col, row, c, h in ROBOT_CONTROLS},
    # The robot's transform buttons over its stick; the vehicles' pedals right, steering left.
    "transformButtons": {"layout": stretch()},
    "carButton": {"layout": button((0, 0), (130, 64), (40, 290), ORANGE), "label": LABEL_SMALL_BUTTON},
    "truckButton": {"layout": button((0, 0), (130, 64), (190, 290), BLUE), "label": LABEL_SMALL_BUTTON},
    "drivingControls": {"layout": stretch()},
    "steerLeftButton": {"layout": button((0, 0), (150, 120), (40, 40), GREY), "label": LABEL_BUTTON},
    "steerRightButton": {"layout": button((0, 0), (150, 120), (210, 40), GREY), "label": LABEL_BUTTON},
    "accelerateButton": {"layout": button((1, 0), (150, 140), (-40, 40), GREEN), "label": LABEL_BUTTON},
    "brakeButton": {"layout": button((1, 0), (150, 100), (-210, 40), RED), "label": LABEL_BUTTON},
    "robotFormButton": {"layout": button((1, 0), (150, 64), (-40, 200), ORANGE),
                        "label": LABEL_SMALL_BUTTON},
    # The car buttons: shown by the robot's context controls while they apply.
    "robotCarPickButton": {"layout": button((1, 0), (150, 80), (-490, 40), GOLD), "label": LABEL_SMALL_BUTTON},
    "robotCarThrowButton": {"layout": button((1, 0), (150, 80), (-490, 140), GOLD), "label": LABEL_SMALL_BUTTON},
    "dragonControls": {"layout": stretch()},
    "dragonMoveJoystick": {"layout": at((0, 0), (220, 220), (40, 40), [1, 1, 1, 0.18], 110)},
    **{k: {"layout": control(col, row, c, h), "label": LABEL_CONTROL}
       for k, col, row, c, h in DRAGON_CONTROLS},
    "pauseButton": {"layout": safe(button((1, 1), (150, 64), (-16, -16), GREY)),
                    "label": LABEL_SMALL_BUTTON},
    "playButton": {"layout": safe(button((0.5, 0.5), (260, 90), (0, 0), GREEN)),
                   "label": LABEL_BUTTON},
    # Room between the heading and the buttons for the objective, drawn over the card.
    "pausedPanel": {"layout": safe(card(760, 600)), "label": LABEL_TITLE},
    "resumeButton": {"layout": button((0.5, 0.5), (300, 72), (0, -10), GREEN), "label": LABEL_BUTTON},
    "pauseRestartButton": {"layout": button((0.5, 0.5), (300, 72), (0, -100), ORANGE),
                           "label": LABEL_BUTTON},
    "pauseHomeButton": {"layout": button((0.5, 0.5), (300, 72), (0, -190), GREY),
                        "label": LABEL_BUTTON},
    "failedPanel": {"layout": safe(card(620, 380)),
                    "label": {**LABEL_TITLE, "color": [1, 0.45, 0.4, 1]}},
    "failRestartButton": {"layout": button((0.5, 0), (240, 76), (-135, 40), ORANGE, (0.5, 0)),
                          "label": LABEL_BUTTON},
    "failHomeButton": {"layout": button((0.5, 0), (240, 76), (135, 40), GREY, (0.5, 0)),
                       "label": LABEL_BUTTON},
    "successPanel": {"layout": safe(card(620, 380)), "label": LABEL_TITLE},
    "nextButton": {"layout": button((0.5, 0), (240, 76), (-135, 40), GREEN, (0.5, 0)),
                   "label": LABEL_BUTTON},
    "successHomeButton": {"layout": button((0.5, 0), (240, 76), (135, 40), GREY, (0.5, 0)),
                          "label": LABEL_BUTTON},
    "cAdd": {"layout": stretch(0, [0.1, 0.1, 0.12, 0.96])},
    "closeCAddButton": {"layout": button((1, 1), (160, 64), (-20, -20), RED), "label": LABEL_SMALL_BUTTON},
    "iadBg": {"layout": stretch(0, [0, 0, 0, 0.85])},
    "qualityLoading": {"layout": stretch(0, DIM), "label": {"fontSize": 40}},
    "adload": {"layout": stretch(0, DIM), "label": {"fontSize": 36}},
}

SETTINGS_PANEL = {"id": "settings", "name": "Settings",
                  "components": [{"type": "SettingsPanel"}]}


def gear(obj_id, name, anchor, offset):
    return {"id": obj_id, "name": name, "components": [
        {"type": "Image", "fields": {"picture": "ui_gear"}},
        {"type": "Button", "fields": {"onClick": [
            {"target": "settings", "type": "SettingsPanel", "method": "Open"}]}},
        {"type": "RectLayout", "fields": at(anchor, (72, 72), offset, [0.3, 0.34, 0.46, 1], 36)}]}


MENU_MUSIC = {"id": "menuMusic", "name": "MenuMusic", "components": [
    {"type": "AudioSource", "fields": {"clip": "music_loop", "loop": True, "playOnAwake": True,
                                       "volume": 0.6}}]}


def choice_card(obj_id, name, method, index, picture, size, offset):
    """A card of a selection panel: its frame marks the choice (MenuChoices), a picture and the
    choice's name on a dark inset."""
    w, h = size
    return {"id": obj_id, "name": name, "components": [
        {"type": "Button", "fields": {"onClick": [
            {"target": "menuChoices", "type": "MenuChoices", "method": method, "arg": index}]}},
        {"type": "RectLayout", "fields": at((0.5, 0.5), size, offset, GREY, 20)}],
        "children": [{"id": obj_id + "Inset", "name": name + "Inset", "components": [
            {"type": "Label", "fields": {"text": name.replace("Choice", ""), "fontSize": 28,
                                         "alignment": "bottom"}},
            {"type": "RectLayout", "fields": stretch(8, CARD, 14)}],
            "children": [{"id": obj_id + "Picture", "name": name + "Picture", "components": [
                {"type": "Image", "fields": {"picture": picture}},
                {"type": "RectLayout", "fields": at((0.5, 1), (w - 40, h - 84), (0, -14))}]}]}]}


# The selection panels' choices, in the order of their keys' values: (id, name, picture).
PLAYER_CHOICES = [("robotChoice", "RobotChoice", "choice_robot"),
                  ("dragonChoice", "DragonChoice", "choice_dragon")]
COLOR_CHOICES = [("colors" + n, n + "Choice", "choice_colors_" + n.lower())
                 for n in ("Steel", "Crimson", "Jungle", "Gold")]
ENVIRONMENT_CHOICES = [("dayCity", "DayChoice", "choice_city_day"),
                       ("duskCity", "DuskChoice", "choice_city_dusk")]


def choice_row(choices, method, size, gap):
    step = size[0] + gap
    first = -step * (len(choices) - 1) / 2
    return [choice_card(i, n, method, k, p, size, (first + k * step, 14))
            for k, (i, n, p) in enumerate(choices)]


MENU_CHOICES = {"id": "menuChoices", "name": "MenuChoices", "components": [
    {"type": "AudioSource"},
    {"type": "MenuChoices", "fields": {
        "players": [c[0] for c in PLAYER_CHOICES], "colors": [c[0] for c in COLOR_CHOICES],
        "environments": [c[0] for c in ENVIRONMENT_CHOICES], "chosenColor": GOLD,
        "idleColor": GREY, "buttonSound": "button_click"}}]}

def touch_button(obj_id, name, text, button_name):
    return {"id": obj_id, "name": name, "components": [
        {"type": "Label", "fields": {"text": text}},
        {"type": "TouchButton", "fields": {"buttonName": button_name}}]}


def call_button(obj_id, name, text, method, arg=None):
    call = {"target": "playerForms", "type": "Transformation", "method": method}
    if arg is not None: call["arg"] = arg
    return {"id": obj_id, "name": name, "components": [
        {"type": "Label", "fields": {"text": text}},
        {"type": "Button", "fields": {"onClick": [call]}}]}


# The robot's transform buttons (forms 0 and 1 of the Transformation) and the vehicles' driving
# buttons with the way back to the robot, shown by the transformation.
TRANSFORM_BUTTONS = {"id": "transformButtons", "name": "TransformButtons", "children": [
    call_button("carButton", "CarButton", "Car", "TransformRobot", 0),
    call_button("truckButton", "TruckButton", "Truck", "TransformRobot", 1)]}
DRIVING_CONTROLS = {"id": "drivingControls", "name": "DrivingControls", "active": False,
                    "components": [{"type": "DrivingButtons"}], "children": [
    touch_button("steerLeftButton", "SteerLeftButton", "Left", "SteerLeft"),
    touch_button("steerRightButton", "SteerRightButton", "Right", "SteerRight"),
    touch_button("accelerateButton", "AccelerateButton", "Gas", "Accelerate"),
    touch_button("brakeButton", "BrakeButton", "Brake", "Brake"),
    call_button("robotFormButton", "RobotFormButton", "Robot", "TransFormBack")]}



def robot_button(obj_id, name, text, method):
    return {"id": obj_id, "name": name, "active": False, "components": [
        {"type": "Label", "fields": {"text": text}},
        {"type": "Button", "fields": {"onClick": [
            {"target": "player", "type": "MyThirdPersonCharacter", "method": method}]}}]}


# The robot's car buttons, hidden until its context controls offer them.
CAR_BUTTONS = [robot_button("robotCarPickButton", "CarPickButton", "Pick up", "PickTheCar"),
               robot_button("robotCarThrowButton", "CarThrowButton", "Throw", "ThrowTheCar")]

# Objects the drawn UI adds to a scene: (parent id or None for a root, object).
ADDED = {
    "MainMenu": [(None, SETTINGS_PANEL), (None, MENU_MUSIC), (None, MENU_CHOICES),
                 ("mainDialoge", gear("settingsGear", "SettingsButton", (0, 1), (20, -20)))] +
                [("playerSel", c) for c in choice_row(PLAYER_CHOICES, "ChoosePlayer", (300, 320), 60)] +
                [("modSel", c) for c in choice_row(COLOR_CHOICES, "ChooseColors", (190, 300), 18)] +
                [("envSel", c) for c in choice_row(ENVIRONMENT_CHOICES, "ChooseEnvironment",
                                                   (360, 300), 40)],
    "Gameplay": [(None, SETTINGS_PANEL), ("mobileControls", TRANSFORM_BUTTONS),
                 ("gameControls", DRIVING_CONTROLS),
                 ("pausedPanel", gear("pauseSettingsGear", "SettingsButton", (1, 1),
                                      (-16, -16)))] +
                [("mobileControls", b) for b in CAR_BUTTONS],
}

# Siblings drawn after another one: (object id, the id it follows).
DRAWN_AFTER = {"Gameplay": [("statement", "pausedPanel")]}

SCENES = {"Start": START, "MainMenu": MAIN_MENU, "PrewScene": PREW, "Gameplay": GAMEPLAY}


def set_component(obj, type_name, fields):
    comps = obj.setdefault("components", [])
    for c in comps:
        if c["type"] == type_name:
            c["fields"] = fields
            return
    comps.append({"type": type_name, "fields": fields})


def merge_label(obj, looks):
    for c in obj.get("components", []):
        if c["type"] == "Label":
            c.setdefault("fields", {}).update(looks)


def apply(objects, table, seen):
    for o in objects:
        entry = table.get(o.get("id"))
        if entry:
            seen.add(o["id"])
            if "canvas" in entry: set_component(o, "Canvas", entry["canvas"])
            if "layout" in entry: set_component(o, "RectLayout", entry["layout"])
            if "label" in entry: merge_label(o, entry["label"])
            if "fade" in entry: set_component(o, "FadeOut", entry["fade"])
        apply(o.get("children", []), table, seen)


def find(objects, obj_id):
    for o in objects:
        if o.get("id") == obj_id: return o
        found = find(o.get("children", []), obj_id)
        if found: return found
    return None


def add_objects(data, additions):
    for parent_id, obj in additions:
        existing = find(data["objects"], obj["id"])
        if existing:
            existing.clear()
            existing.update(json.loads(json.dumps(obj)))
            continue
        parent = find(data["objects"], parent_id) if parent_id else None
        (parent.setdefault("children", []) if parent else data["objects"]).append(
            json.loads(json.dumps(obj)))


def parent_of(objects, obj_id):
    for o in objects:
        kids = o.get("children", [])
        if any(k.get("id") == obj_id for k in kids): return kids
        found = parent_of(kids, obj_id)
        if found is not None: return found
    return objects if any(o.get("id") == obj_id for o in objects) else None


def reorder(data, moves):
    for obj_id, after_id in moves:
        siblings = parent_of(data["objects"], obj_id)
        if siblings is None or not any(o.get("id") == after_id for o in siblings): continue
        obj = next(o for o in siblings if o.get("id") == obj_id)
        siblings.remove(obj)
        at = next(i for i, o in enumerate(siblings) if o.get("id") == after_id)
        siblings.insert(at + 1, obj)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")
    for scene, table in SCENES.items():
        path = os.path.join(root, scene + ".json")
        with open(path) as f:
            data = json.load(f)
        add_objects(data, ADDED.get(scene, []))
        reorder(data, DRAWN_AFTER.get(scene, []))
        seen = set()
        apply(data["objects"], table, seen)
        missing = sorted(set(table) - seen)
        if missing: print("%s: no objects %s" % (scene, ", ".join(missing)), file=sys.stderr)
        with open(path, "w") as f:
            f.write(json.dumps(data, indent=2) + "\n")


if __name__ == "__main__":
    main()
