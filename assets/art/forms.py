#!/usr/bin/env python3
"""Writes the form templates of the level select, pause, strength top-up, shop, success and
tips screens into assets/resources/UIFromPrefb/. Run from anywhere: python3 assets/art/forms.py"""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "UIFromPrefb")
C = (0.5, 0.5)


def node(name, size=(100, 100), pos=(0, 0), anchor=C, comps=(), children=(), active=True, stretch=False, pivot=None):
    rt = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [size[0], size[1]] if stretch else [0, 0],
          "anchoredPosition": [pos[0], pos[1]]} if stretch else {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if stretch and size == (100, 100):
        rt["sizeDelta"] = [0, 0]
    if pivot:
        rt["pivot"] = list(pivot)
    n = {"name": name, "layer": 5}
    if not active:
        n["active"] = False
    n["rectTransform"] = rt
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, sliced=False, raycast=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(t, size=32, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "fontStyle": "Bold",
            "raycastTarget": False, "horizontalOverflow": "Overflow"}


def icon(name, sprite, size=(64, 64), pos=(0, 0)):
    return node(name, size, pos, comps=[image(sprite, raycast=False)])


def label(name, t, size=(200, 56), pos=(0, 0), font=32, color="#FFFFFF", active=True):
    return node(name, size, pos, comps=[text(t, font, color)], active=active)


def round_button(name, sprite, pos, size=(110, 110)):
    return node(name, size, pos, comps=[image(sprite)])


def panel(size, children, title=None):
    kids = []
    if title is not None:
        kids.append(node("Title", (360, 76), (0, size[1] / 2 - 10), comps=[image("UI/panel_title", sliced=True)]))
    return node("Bg", size, comps=[image("UI/panel", sliced=True)], children=kids + list(children))


def form(name, ctrl, children):
    root = {"name": "Canvas_" + name, "layer": 5, "rectTransform": {}, "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1334, 750],
         "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
        {"type": "CUIForm", "m_referenceResolution": [1334, 750], "m_isModal": True},
        ctrl],
        # The dim backdrop takes the presses meant for the forms beneath.
        "children": [node("Dim", stretch=True, comps=[image("UI/dim", color="#000000A0")])] + list(children)}
    with open(os.path.join(OUT, "Canvas_" + name + ".json"), "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def readout(name, sprite, text_name, pos, icon_name="icon"):
    return node(name, (220, 64), pos, children=[
        node("bg", stretch=True, comps=[image("UI/plate", sliced=True)]),
        icon(icon_name, sprite, (56, 56), (-76, 0)),
        label(text_name, "0", (140, 56), (24, 0))])


def scroll_view(size, pos, content_comps, extra=()):
    return node("ScrollView", size, pos, comps=[
        {"type": "ScrollRect", "content": "Bg/ScrollView/Viewport/Content", "viewport": "Bg/ScrollView/Viewport",
         "horizontal": True, "vertical": False, "movementType": "Clamped", "inertia": False}] + list(extra),
        children=[node("Viewport", stretch=True, comps=[image(color="#FFFFFF00"), {"type": "RectMask2D"}], children=[
            node("Content", (0, 0), anchor=(0, 0), pivot=(0, 0.5), comps=content_comps)])])


def fix_content(view):
    # The content spans the viewport's height from its left edge and grows to the right.
    content = view["children"][0]["children"][0]
    content["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0],
                                "anchoredPosition": [0, 0]}
    return view


def level_ui():
    page = (880, 420)
    view = fix_content(scroll_view(page, (0, -20), [
        {"type": "HorizontalLayoutGroup", "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}], extra=[
        {"type": "ScrollViewListener", "normalSpeed": 5, "highSpeed": 100, "pageCount": 1, "onePageCount": 10,
         "sensitivity": 0.15, "listItem": "Bg/ScrollView/Viewport/Content", "nextPage": "Bg/NextPage",
         "prePage": "Bg/PrePage", "pageNumber": "Bg/PageNumber", "descriptionUICtrl": "."}]))
    button = node("ltem", (150, 150), active=False, comps=[{"type": "ItemCtrl"}], children=[
        node("lock", stretch=True, comps=[image("UI/level_open", raycast=False)]),
        node("Unlock", stretch=True, comps=[image("UI/level_locked", raycast=False)]),
        label("Text", "1", (150, 80), (0, 6), font=48),
        node("BgBtn", stretch=True, comps=[image(color="#FFFFFF00")])])
    level_item = node("LevelItem", page, (0, -20), active=False, comps=[{"type": "LevelItemCtrl"}], children=[
        button,
        node("root", stretch=True, comps=[
            {"type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [56, 40], "constraint": "FixedColumnCount",
             "constraintCount": 4, "childAlignment": "MiddleCenter"}])])
    form("LevelUI", {"type": "LevelUICtrl"}, [panel((1100, 640), [
        icon("TitleIcon", "UI/icon_star", (64, 64), (0, 310)),
        view, level_item,
        round_button("PrePage", "UI/btn_prev_round", (-500, -20), (90, 90)),
        round_button("NextPage", "UI/btn_next_round", (500, -20), (90, 90)),
        label("PageNumber", "1/3", (200, 50), (0, -270), font=34),
        round_button("CloseBtn", "UI/btn_close_round", (520, 290), (96, 96))], title="")])


def puase_ui():
    def switch(root, name, sprite, y):
        return node(root, (360, 90), (0, y), children=[
            icon("icon", sprite, (72, 72), (-100, 0)),
            node(name, (120, 60), (60, 0), comps=[image("UI/on")])])
    form("PuaseUI", {"type": "PuaseUICtrl"}, [panel((640, 560), [
        icon("TitleIcon", "UI/icon_pause", (64, 64), (0, 270)),
        switch("MusicRoot", "MusicType", "UI/icon_music", 130),
        switch("SoundRoot", "SoundType", "UI/icon_sound", 20),
        round_button("HomeBtn", "UI/btn_home_round", (-180, -130)),
        round_button("AgainBtn", "UI/btn_restart_round", (0, -130)),
        round_button("SkipBtn", "UI/btn_video_round", (180, -130)),
        round_button("CloseBtn", "UI/btn_close_round", (300, 260), (96, 96))], title="")])


def add_strength_ui():
    form("AddStrengthUI", {"type": "AddStrengthUICtrl"}, [panel((700, 500), [
        icon("TitleIcon", "UI/icon_strength", (64, 64), (0, 230)),
        icon("Heart", "UI/icon_strength", (140, 140), (0, 90)),
        label("Text", "", (600, 80), (0, -30), font=30),
        node("GoldBtn", (240, 96), (-140, -150), comps=[image("UI/btn_orange", sliced=True)], children=[
            icon("icon", "UI/icon_gold", (56, 56), (-50, 4)), label("price", "50", (100, 60), (36, 4), font=36)]),
        node("ADSBtn", (240, 96), (140, -150), comps=[image("UI/btn_green", sliced=True)], children=[
            icon("icon", "UI/icon_video", (64, 64), (0, 4))]),
        round_button("CloseBtn", "UI/btn_close_round", (330, 230), (96, 96))], title="")])


def shop_ui():
    item = node("ShopItem", (260, 380), active=False, comps=[image("UI/plate", sliced=True, raycast=False), {"type": "ShopItemCtrl"}], children=[
        node("Bg", (160, 160), (0, 70), comps=[image("UI/shop_1", raycast=False)]),
        label("Text", "", (240, 56), (0, -40), font=28),
        node("Btn", (200, 84), (0, -130), comps=[image("UI/btn_green", sliced=True)], children=[
            node("On", stretch=True, comps=[image("UI/btn_green", sliced=True, raycast=False)]),
            node("Off", stretch=True, comps=[image("UI/btn_grey", sliced=True, raycast=False)]),
            node("Text", (110, 60), (20, 4), comps=[text("50", 36)], children=[
                icon("gold", "UI/icon_gold", (48, 48), (-80, 0))])])])
    view = fix_content(scroll_view((900, 400), (0, -40), [
        {"type": "HorizontalLayoutGroup", "spacing": 40, "padding": [50, 50, 10, 10], "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
         "childAlignment": "MiddleLeft"},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]))
    form("ShopUI", {"type": "ShopCtrl"}, [panel((1000, 620), [
        icon("TitleIcon", "UI/icon_shop", (64, 64), (0, 300)),
        readout("GoldRoot", "UI/icon_gold", "GoldText", (-300, 220)),
        readout("StrengthRoot", "UI/icon_strength", "StrengthText", (60, 220), icon_name="flyStart"),
        node("AddStrenthStartPoint", (10, 10), (60, 60)),
        view, item,
        round_button("CloseBtn", "UI/btn_close_round", (470, 280), (96, 96))], title="")])


def tips_ui():
    form("TipsUI", {"type": "TipsUICtrl"}, [panel((640, 400), [
        label("Text", "", (560, 160), (0, 40), font=32),
        node("CloseBtn", (220, 90), (0, -120), comps=[image("UI/btn_green", sliced=True)], children=[
            icon("icon", "UI/icon_ok", (60, 60), (0, 4))])])])


def succes_ui():
    form("Succes", {"type": "SuccesCtrl"}, [panel((640, 460), [
        icon("Star", "UI/icon_star", (180, 180), (0, 70)),
        round_button("HomeBtn", "UI/btn_home_round", (-120, -130), (120, 120)),
        round_button("nextBtn", "UI/btn_next_round", (120, -130), (120, 120))], title="")])


if __name__ == "__main__":
    for make in (level_ui, puase_ui, add_strength_ui, shop_ui, tips_ui, succes_ui):
        make()
