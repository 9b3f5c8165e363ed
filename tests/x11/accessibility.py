"""Reads the running program through AT-SPI as a screen reader does: every
element's role and name, the colour pickers' colour before and after a
choice made through their actions, and the focus events of Tab."""
import subprocess
import sys
import time

import pyatspi
from PIL import ImageGrab
from gi.repository import GLib

INFORMATION = "可制作中国心头像与纯文字头像\n\n背景颜色与文字颜色可自行选择"

# (window, role, name) for every element a reader meets. Qt gives group boxes
# the role panel.
EXPECTED = [
    ("禾木QQ头像制作", "frame", "禾木QQ头像制作"),
    ("禾木QQ头像制作", "label", INFORMATION),
    ("禾木QQ头像制作", "push button", "中国心制作"),
    ("禾木QQ头像制作", "push button", "纯文字制作"),
    ("禾木QQ头像制作", "panel", "制作头像"),
    ("我的中国心", "frame", "我的中国心"),
    ("我的中国心", "combo box", "文字颜色"),
    ("我的中国心", "text", "头像文字"),
    ("我的中国心", "push button", "保存图片"),
    ("我的中国心", "push button", "交流论坛"),
    ("我的中国心", "image", "头像预览"),
    ("我的中国心", "label", "木"),
    ("我的中国心", "panel", "预览"),
    ("我的中国心", "panel", "中国心头像"),
    ("禾木Q字", "frame", "禾木Q字"),
    ("禾木Q字", "label", "请输入:"),
    ("禾木Q字", "text", "请输入"),
    ("禾木Q字", "combo box", "背景颜色"),
    ("禾木Q字", "combo box", "文字颜色"),
    ("禾木Q字", "image", "头像预览"),
    ("禾木Q字", "push button", "保存"),
    ("禾木Q字", "push button", "论坛"),
    ("禾木Q字", "panel", "纯文字头像"),
]

# (window, picker, colour chosen, picker before, preview before, preview after)
CHOICES = [
    ("我的中国心", "文字颜色", "红色 #ff0000", "紫罗兰色 #9000ff",
     "红心上有五颗黄星，文字“木”，文字颜色 紫罗兰色 #9000ff",
     "红心上有五颗黄星，文字“木”，文字颜色 红色 #ff0000"),
    ("禾木Q字", "背景颜色", "蓝色 #0000ff", "红色 #ff0000",
     "文字“木”，文字颜色 白色 #ffffff，背景颜色 红色 #ff0000",
     "文字“木”，文字颜色 白色 #ffffff，背景颜色 蓝色 #0000ff"),
]

# Tab from the text editor's edit box walks the described tab order, then
# reaches the preview.
TAB_FOCUS = ["背景颜色", "文字颜色", "保存", "论坛", "头像预览"]

# (window, element, element read after it), as the screen shows them.
READING_ORDER = [
    ("禾木Q字", "请输入", "背景颜色"),
    ("禾木Q字", "背景颜色", "文字颜色"),
    ("禾木Q字", "文字颜色", "保存"),
    ("禾木QQ头像制作", "中国心制作", "纯文字制作"),
]

# The text editor's 背景颜色 after its choice: the drop-down opened with the
# keyboard, then each key with the colour focused after it, its place among
# the twenty and whether it is the picker's colour.
DROP_DOWN_KEYS = [
    ("space", "蓝色 #0000ff", 15, True),
    ("Right", "紫色 #800080", 16, False),
    ("Up", "亮绿色 #00ff00", 11, False),
    ("Tab", "水鸭色 #008080", 12, False),
    ("shift+Tab", "亮绿色 #00ff00", 11, False),
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def wait_until(what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = what()
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(0.05)
    return None


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "qq-avatar-maker":
            return app
    return None


def frame(app, caption):
    for window in app:
        if window is not None and window.getRoleName() == "frame" and window.name == caption:
            return window
    return None


def find(root, role, name):
    for accessible in [root, *descendants(root)]:
        if accessible.getRoleName() == role and accessible.name == name:
            return accessible
    return None


def do_action(accessible, *names):
    actions = accessible.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index).lower() in names:
            return actions.doAction(index)
    fail(f"{accessible.name}: no action among {names}")
    return False


def check_table(app):
    for caption, role, name in EXPECTED:
        window = frame(app, caption)
        if window is None or find(window, role, name) is None:
            fail(f"{caption}: no {role} named {name!r}")
        else:
            print(f"{caption}\t{role}\t{name!r}")
    for caption in {row[0] for row in EXPECTED}:
        window = frame(app, caption)
        for accessible in descendants(window) if window else []:
            if accessible.getRoleName() == "filler":
                fail(f"{caption}: a filler named {accessible.name!r}")


def check_reading_order(app):
    for caption, first, then in READING_ORDER:
        window = frame(app, caption)
        names = [accessible.name for accessible in descendants(window)] if window else []
        if first not in names or then not in names or names.index(first) > names.index(then):
            fail(f"{caption}: readers list {names}, not {first} before {then}")
    print("reading order:", READING_ORDER)


def check_choice(app, caption, picker_name, colour, before, preview_before, preview_after):
    window = frame(app, caption)
    picker = find(window, "combo box", picker_name)
    preview = find(window, "image", "头像预览")
    if picker is None or preview is None:
        fail(f"{caption}: no picker {picker_name} or no preview")
        return
    if picker.description != before or preview.description != preview_before:
        fail(f"{caption} before: {picker.description!r}, {preview.description!r}")
    do_action(picker, "showmenu", "press")
    swatch = wait_until(lambda: find(picker, "list item", colour))
    if swatch is None:
        fail(f"{picker_name}: no swatch {colour}")
        return
    do_action(swatch, "press")
    if not wait_until(lambda: picker.description == colour and preview.description == preview_after):
        fail(f"{caption} after: {picker.description!r}, {preview.description!r}")
    print(f"{caption}\t{picker_name}\t{before!r} -> {picker.description!r}; preview {preview.description!r}")


def check_focus_events():
    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append(event.source.name)
            if len(focused) >= len(TAB_FOCUS):
                pyatspi.Registry.stop()

    def press_tabs():
        subprocess.run(["xdotool", "search", "--name", "^禾木Q字$", "windowactivate", "--sync"], check=False)
        subprocess.run(["xdotool", "key", "--delay", "100"] + ["Tab"] * len(TAB_FOCUS), check=False)
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(200, press_tabs)
    GLib.timeout_add_seconds(20, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    # Activating the window may first tell where the focus already is.
    if focused[-len(TAB_FOCUS):] != TAB_FOCUS:
        fail(f"focus events {focused}, expected {TAB_FOCUS} last")
    else:
        print("focus events:", focused)


class Focused:
    """What a reader learns of an element as it gains the focus; read at once,
    as a closing menu takes its items with it."""

    def __init__(self, element):
        parent = element.parent
        self.role = element.getRoleName()
        self.name = element.name
        self.index = element.getIndexInParent()
        self.siblings = parent.childCount if parent else 0
        self.parent = f"{parent.getRoleName()} {parent.name!r}" if parent else "nothing"
        self.parent_name = parent.name if parent else None
        holder = parent.parent if parent else None
        self.holder = f"{holder.getRoleName()} {holder.name!r}" if holder else "nothing"
        self.selected = element.getState().contains(pyatspi.STATE_SELECTED)

    def __str__(self):
        return (f"{self.role} {self.name!r} {self.index + 1} of {self.siblings} in {self.parent}"
                f"{' selected' if self.selected else ''}")


def focus_after(keys, settle_ms=600, windows=None):
    """What gains the focus after each key, as (key, Focused) pairs; with a
    list for `windows`, each window's activation or deactivation meanwhile,
    which a reader speaks as the window's name, goes there."""
    heard = []
    pressed = []

    def on_window(event):
        windows.append(f"{event.type} {event.source.name!r} after {pressed[-1] if pressed else 'nothing'}")

    def on_focus(event):
        if event.detail1:
            try:
                heard.append((pressed[-1] if pressed else None, Focused(event.source)))
            except Exception as error:  # gone before it could be read
                fail(f"focus on an element that could not be read: {error}")

    def press(remaining):
        if not remaining:
            pyatspi.Registry.stop()
            return False
        pressed.append(remaining[0])
        subprocess.run(["xdotool", "key", remaining[0]], check=False)
        GLib.timeout_add(settle_ms, press, remaining[1:])
        return False

    window_events = ["window:activate", "window:deactivate"] if windows is not None else []
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    for event in window_events:
        pyatspi.Registry.registerEventListener(on_window, event)
    GLib.timeout_add(200, press, list(keys))
    GLib.timeout_add_seconds(20, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    for event in window_events:
        pyatspi.Registry.deregisterEventListener(on_window, event)
    return heard


def focus_picker(caption="禾木Q字", name="背景颜色"):
    """Shift+Tab in the window until its picker has the focus."""
    subprocess.run(["xdotool", "search", "--name", f"^{caption}$", "windowactivate", "--sync"], check=False)
    picker = find(frame(program(), caption), "combo box", name)
    for _ in range(8):
        if picker.getState().contains(pyatspi.STATE_FOCUSED):
            return
        subprocess.run(["xdotool", "key", "shift+Tab"], check=False)
        time.sleep(0.3)
    fail(f"Shift+Tab never reaches {name} in {caption}")


def check_drop_down():
    """A reader hears the highlighted colour, its place and its mark as the
    drop-down opens and as each arrow or Tab moves, nothing unnamed between,
    and the picker again as it closes, with no word of the window."""
    focus_picker()
    keys = [key for key, *_ in DROP_DOWN_KEYS]
    windows = []
    heard = focus_after(keys + ["Escape"], windows=windows)
    if windows:
        fail(f"the drop-down made readers hear of the window: {windows}")
    back = [element.name for pressed, element in heard if pressed == "Escape"]
    if back[-1:] != ["背景颜色"]:
        fail(f"Escape focused {back}, expected the picker 背景颜色")
    for key, colour, index, selected in DROP_DOWN_KEYS:
        focused = [element for pressed, element in heard if pressed == key]
        if len(focused) > 1:
            fail(f"drop-down {key}: the focus passed through {[str(element) for element in focused[:-1]]}")
        if not focused:
            fail(f"drop-down {key}: no focus event")
            continue
        item = focused[-1]
        if (item.role not in ("list item", "menu item", "radio button") or item.name != colour
                or item.index != index or item.siblings != 20 or item.parent_name != "背景颜色"
                or item.holder != "combo box '背景颜色'" or item.selected != selected):
            fail(f"drop-down {key}: focused {item} in {item.holder}, expected {colour!r} {index + 1} of 20 "
                 f"in 背景颜色{' selected' if selected else ''} in the picker")
        else:
            print(f"drop-down {key}: {item}")


def swatch(picker_list, index):
    return picker_list.getChildAtIndex(index)


def shown(x, y, width, height):
    """The screen's pixels in the rectangle as RGB bytes, top row first."""
    return ImageGrab.grab(bbox=(x, y, x + width, y + height), xdisplay=None).convert("RGB").tobytes()


def edge(extents):
    """The mean colour of a swatch's top two rows on screen, where a highlight's frame lies."""
    x, y, width, _ = extents
    raw = shown(x, y, width, 2)
    return [sum(raw[channel::3]) / (len(raw) // 3) for channel in range(3)]


def apart(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def check_resting_pointer():
    """A pointer resting over the drop-down as it opens takes no highlight:
    the arrows move on from the current colour, whose highlight is drawn as
    clearly as the pointer's, and the swatch under the pointer looks as any other."""
    window = frame(program(), "禾木Q字")
    picker = find(window, "combo box", "背景颜色")
    focus_picker()
    heard = focus_after(["space"])
    colours = wait_until(lambda: find(picker, "list", "背景颜色"))
    if colours is None or not heard:
        fail("the drop-down did not open")
        return
    x, y, width, height = swatch(colours, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    time.sleep(0.5)
    # The pointer rests over 黑色 as the drop-down opens again there.
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)], check=False)
    heard = focus_after(["space", "Right"])
    moved = [element.name for pressed, element in heard if pressed == "Right"]
    if moved[-1:] != ["紫色 #800080"]:
        fail(f"with the pointer resting on 黑色, Right focused {moved}, expected 紫色 after 蓝色")
    extents = {index: swatch(colours, index).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
               for index in (0, 16, 19)}
    focused, rested, plain = (edge(extents[index]) for index in (16, 0, 19))
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    if apart(focused, plain) < 60:
        fail(f"the keyboard's swatch is drawn {focused}, hardly apart from another's {plain}")
    if apart(rested, plain) > 6:
        fail(f"the swatch under the resting pointer is drawn {rested}, unlike another's {plain}")
    print(f"resting pointer: keyboard's swatch edge {focused}, pointer's {rested}, another's {plain}")


def check_preview_told():
    """A colour chosen from the keyboard changes the caption on the heart
    editor's preview, and readers are told what the preview shows now."""
    focus_picker("我的中国心", "文字颜色")
    told = []

    def on_description(event):
        if event.source.getRoleName() == "image":
            told.append(event.source.description)

    def press(remaining):
        if not remaining:
            pyatspi.Registry.stop()
            return False
        subprocess.run(["xdotool", "key", remaining[0]], check=False)
        GLib.timeout_add(600, press, remaining[1:])
        return False

    kind = "object:property-change:accessible-description"
    pyatspi.Registry.registerEventListener(on_description, kind)
    GLib.timeout_add(200, press, ["space", "Right", "Return", "Tab"])
    GLib.timeout_add_seconds(20, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_description, kind)
    expected = "红心上有五颗黄星，文字“木”，文字颜色 橙色 #ff8000"
    if expected not in told:
        fail(f"the preview told {told}, expected {expected!r}")
    else:
        print(f"preview told: {told}")


def screen(extents):
    """The screen's pixels in the rectangle, as {(x, y): rgb}."""
    x, y, width, height = extents
    raw = shown(x, y, width, height)
    return {(x + i % width, y + i // width): raw[3 * i:3 * i + 3] for i in range(len(raw) // 3)}


def within(point, extents, margin=0):
    x, y, width, height = extents
    return x - margin <= point[0] < x + width + margin and y - margin <= point[1] < y + height + margin


def check_preview_focus_frame():
    """With the keyboard, the heart editor's preview shows a frame around it
    and the window changes nowhere else but where the focus left."""
    focus_picker("我的中国心", "文字颜色")
    window = frame(program(), "我的中国心")
    picker = find(window, "combo box", "文字颜色").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    preview = find(window, "image", "头像预览").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    whole = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    before = screen(whole)
    # The preview is the last stop: Shift+Tab from the first goes round to it.
    heard = focus_after(["shift+Tab"])
    after = screen(whole)
    subprocess.run(["xdotool", "key", "Tab"], check=False)
    if [element.name for _, element in heard][-1:] != ["头像预览"]:
        fail(f"Shift+Tab from 文字颜色 focused {[str(element) for _, element in heard]}, not the preview")
    changed = [point for point, rgb in after.items() if before.get(point) != rgb]
    elsewhere = [point for point in changed if not within(point, preview, 4) and not within(point, picker)]
    framed = [point for point in changed if within(point, preview, 4) and not within(point, preview)]
    if elsewhere or not framed:
        fail(f"the preview's focus changed {len(elsewhere)} pixels elsewhere, e.g. {elsewhere[:3]}, "
             f"and {len(framed)} around the preview")
    else:
        print(f"preview focus: {len(framed)} pixels around it changed, none elsewhere")


def check_preview_menu():
    """Shift+F10 opens the preview's menu, named, on its first item; Escape
    puts the reader back on the control it was opened from."""
    subprocess.run(["xdotool", "search", "--name", "^禾木Q字$", "windowactivate", "--sync"], check=False)
    window = frame(program(), "禾木Q字")
    before = next((element.name for element in descendants(window)
                   if element.getState().contains(pyatspi.STATE_FOCUSED)), None)
    windows = []
    heard = focus_after(["shift+F10", "Escape"], windows=windows)
    focused = [element for pressed, element in heard if pressed == "shift+F10"]
    item = focused[-1] if focused else None
    if item is None or item.role != "menu item" or item.name != "复制" or item.parent_name != "头像预览":
        fail(f"Shift+F10 focused {item or 'nothing'}, expected menu item '复制' in '头像预览'")
    else:
        print(f"Shift+F10: {item}")
    back = [element.name for pressed, element in heard if pressed == "Escape"]
    if not before or back[-1:] != [before]:
        fail(f"Escape from the preview's menu focused {back}, expected {before}")
    if windows:
        fail(f"the preview's menu made readers hear of the window: {windows}")


def main():
    app = wait_until(program)
    if app is None:
        fail("the program is not on the accessibility bus")
        return 1
    start = wait_until(lambda: frame(app, "禾木QQ头像制作"))
    if start is None:
        fail("no start window frame")
        return 1
    do_action(find(start, "push button", "中国心制作"), "press")
    wait_until(lambda: frame(app, "我的中国心"))
    do_action(find(start, "push button", "纯文字制作"), "press")
    wait_until(lambda: frame(app, "禾木Q字"))
    check_table(app)
    check_reading_order(app)
    for choice in CHOICES:
        check_choice(app, *choice)
    check_focus_events()
    check_drop_down()
    check_preview_menu()
    check_resting_pointer()
    check_preview_told()
    check_preview_focus_frame()
    return 1 if failures else 0


sys.exit(main())
