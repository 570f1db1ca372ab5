"""The kelvo module as a Python program uses it: controls, properties, events, clicks, refusals."""
import subprocess

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor, QFont, QImage, QPalette
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QWidget

import kelvo

CONTROLS = [
    (kelvo.KelvoClick, "caption", "Kelvo Click"),
    (kelvo.KelvoFrame, "caption", "Kelvo Frame"),
    (kelvo.KelvoScrollerV, "value", 50),
    (kelvo.KelvoColorPicker, "caption", "Kelvo Color Picker"),
]


@pytest.mark.parametrize("cls, getter, first", CONTROLS, ids=[c[0].__name__ for c in CONTROLS])
def test_a_new_control_has_its_first_values_and_draws(window, cls, getter, first):
    control = cls(window)
    assert control.parent() is window
    control.InitProperties()
    control.show()
    assert getattr(control, getter)() == first
    image = control.renderedImage()
    assert not image.isNull() and image.width() > 0


@pytest.mark.parametrize("cls", [c[0] for c in CONTROLS], ids=[c[0].__name__ for c in CONTROLS])
def test_every_qt_property_has_its_change_signal_and_qwidget_keeps_its_methods(app, cls):
    control = cls()
    meta = control.metaObject()
    names = [meta.property(i).name() for i in range(meta.propertyOffset(), meta.propertyCount())]
    assert names
    for name in names:
        assert isinstance(getattr(cls, name + "Changed"), type(QWidget.windowTitleChanged)), name
    # A row named Enabled does not hide QWidget.setEnabled.
    assert "setEnabled" not in vars(cls)
    control.setEnabled(False)
    assert not control.isEnabled()


# (control, setter, getter, value set, value read back)
ENUMS = [
    (kelvo.KelvoClick, "setButtonStyle", "buttonStyle", kelvo.ButtonStyle.Gradient, kelvo.ButtonStyle.Gradient),
    (kelvo.KelvoClick, "setGradientStyle", "gradientStyle", 2, kelvo.GradientStyle.Radial),
    (kelvo.KelvoClick, "setArrowDirection", "arrowDirection", 77, 77),  # no member has it: the number
    (kelvo.KelvoFrame, "setFrameStyle", "frameStyle", kelvo.FrameStyle.Style_Ember, kelvo.FrameStyle.Style_Ember),
    (kelvo.KelvoFrame, "setBackStyle", "backStyle", 0, kelvo.BackStyle.Back_Transparent),
    (kelvo.KelvoScrollerV, "setBarMode", "barMode", kelvo.BarMode.BarModeTheme, kelvo.BarMode.BarModeTheme),
]


@pytest.mark.parametrize("cls, setter, getter, value, expected", ENUMS, ids=[e[1] + "-" + str(e[3]) for e in ENUMS])
def test_enumerations_are_python_enums_and_numbers(app, cls, setter, getter, value, expected):
    control = cls()
    control.InitProperties()
    getattr(control, setter)(value)
    got = getattr(control, getter)()
    assert got == expected
    assert type(got) is type(expected)


def test_colours_are_qcolors_and_store_numbers(app):
    button = kelvo.KelvoClick()
    button.InitProperties()
    button.setTintColor(QColor(255, 0, 0))
    assert button.tintColor() == 0x0000FF  # the store's 0x00BBGGRR
    button.setTintColor(0x00FF0000)
    assert button.property("TintColor") == QColor(0, 0, 255)
    button.setTintColor(Qt.GlobalColor.green)
    assert button.tintColor() == 0x0000FF00
    # A system colour is kept as such where the row does not translate it.
    button.setCaptionColor(0x80000012)
    assert button.captionColor() == 0x80000012
    with pytest.raises(kelvo.KelvoError):
        button.setTintColor(1 << 40)


def test_fonts_pictures_and_strings_round_trip(app):
    frame = kelvo.KelvoFrame()
    frame.InitProperties()
    font = QFont("DejaVu Sans", 12)
    font.setBold(True)
    frame.setFrameFont(font)
    assert (frame.frameFont().family(), frame.frameFont().pointSizeF(), frame.frameFont().bold()) == ("DejaVu Sans", 12, True)
    image = QImage(8, 6, QImage.Format.Format_RGB32)
    image.fill(QColor(10, 20, 30))
    frame.setPicture(image)
    assert frame.picture().size() == image.size() and frame.picture().pixelColor(3, 3) == QColor(10, 20, 30)
    frame.setCaption("Größe")
    assert frame.caption() == "Größe"


def test_a_refused_set_raises_and_setproperty_returns_a_bool(app):
    button = kelvo.KelvoClick()
    button.InitProperties()
    with pytest.raises(kelvo.KelvoError, match="TintBright") as raised:
        button.setTintBright(70000)  # beyond 16 bits
    assert isinstance(raised.value, ValueError)
    assert button.tintBright() == 0
    button.setTintBright(300)  # clamped, not refused
    assert button.tintBright() == 255
    assert isinstance(button.setProperty("Caption", "by Qt"), bool)
    assert button.caption() == "by Qt"


def test_clicks_raise_the_events_and_the_qt_signals(window):
    button = kelvo.KelvoClick(window)
    button.InitProperties()
    button.setGeometry(10, 10, 81, 33)
    button.show()
    seen = []
    button.Click.connect(lambda: seen.append("Click"))
    button.clicked.connect(lambda: seen.append("clicked"))
    button.MouseDown.connect(lambda b, shift, x, y: seen.append(("MouseDown", b, shift, x, y)))
    button.MouseUp.connect(lambda b, shift, x, y: seen.append(("MouseUp", b, shift)))
    QTest.mouseClick(button, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.ShiftModifier, QPoint(20, 12))
    assert seen[:2] == [("MouseDown", 1, 1, 20.0, 12.0), ("MouseUp", 1, 1)]
    assert sorted(seen[2:]) == ["Click", "clicked"]


def test_keys_and_change_signals(window):
    button = kelvo.KelvoClick(window)
    button.InitProperties()
    button.show()
    button.setFocus()
    seen = []
    button.KeyDown.connect(lambda code, shift: seen.append(("KeyDown", code, shift)))
    button.KeyPress.connect(lambda ascii: seen.append(("KeyPress", ascii)))
    button.KeyUp.connect(lambda code, shift: seen.append(("KeyUp", code, shift)))
    button.CaptionChanged.connect(lambda: seen.append("CaptionChanged"))
    button.PropertyChanged.connect(lambda key: seen.append(("PropertyChanged", key)))
    QTest.keyClick(button, Qt.Key.Key_A)
    button.setCaption("Go")
    assert seen == [("KeyDown", 65, 0), ("KeyPress", 97), ("KeyUp", 65, 0), ("PropertyChanged", "Caption"), "CaptionChanged"]


def test_a_disconnected_slot_hears_nothing(window):
    frame = kelvo.KelvoFrame(window)
    frame.InitProperties()
    frame.show()
    seen = []

    def down(*args):
        seen.append(args)

    frame.MouseDown.connect(down)
    frame.MouseDown.disconnect(down)
    with pytest.raises(TypeError):
        frame.MouseDown.disconnect(down)
    QTest.mouseClick(frame, Qt.MouseButton.LeftButton)
    assert seen == []


def test_an_event_of_a_deleted_control_neither_connects_nor_crashes(app):
    frame = kelvo.KelvoFrame()
    event = frame.MouseDown
    event.connect(lambda *args: None)  # held by the connection alone
    sip.delete(frame)
    with pytest.raises(TypeError):
        event.disconnect(print)
    with pytest.raises(RuntimeError):
        event.connect(print)


def test_the_scroller_and_the_picker_report_their_values(window):
    scroller = kelvo.KelvoScrollerV(window)
    scroller.InitProperties()
    scroller.show()
    values = []
    scroller.valueChanged.connect(values.append)
    scroller.Change.connect(lambda: values.append("Change"))
    scroller.MoveValueTo(120)
    assert scroller.value() == 120 and 120 in values and "Change" in values

    picker = kelvo.KelvoColorPicker(window)
    picker.InitProperties()
    colours = []
    picker.ColorValueChanged.connect(lambda: colours.append(picker.colorValue()))
    picker.setColorValue(QColor(1, 2, 3))
    assert colours == [0x030201]


# (event, what raises it): the input ends with the event, as nothing goes to a deleted control.
DELETING = [
    ("Click", lambda c: QTest.mouseClick(c, Qt.MouseButton.LeftButton)),
    ("clicked", lambda c: QTest.mouseClick(c, Qt.MouseButton.LeftButton)),
    ("MouseDown", lambda c: QTest.mousePress(c, Qt.MouseButton.LeftButton)),
    ("MouseUp", lambda c: QTest.mouseClick(c, Qt.MouseButton.LeftButton)),
    ("KeyDown", lambda c: QTest.keyPress(c, Qt.Key.Key_A)),
    ("KeyPress", lambda c: QTest.keyPress(c, Qt.Key.Key_A)),
    ("CaptionChanged", lambda c: c.setCaption("gone")),
]


@pytest.mark.parametrize("event, act", DELETING, ids=[d[0] for d in DELETING])
def test_a_control_deleted_in_a_slot_does_not_crash(window, event, act):
    button = kelvo.KelvoClick(window)
    button.InitProperties()
    button.show()
    button.setFocus()
    getattr(button, event).connect(lambda *args: sip.delete(button))
    act(button)
    assert sip.isdeleted(button)
    assert not window.findChildren(kelvo.KelvoClick)


def test_a_python_face_is_kelvo_renders_face(app, tmp_path, kelvo_render):
    sets = {"ButtonStyle": "Vista", "Caption": "Python", "Fade": "False", "ArrowShow": "True", "Shadow": "True"}
    out = tmp_path / "face.png"
    args = [kelvo_render, "--background", "#336699", "--out", str(out)]
    for name, value in sets.items():
        args += ["--set", f"{name}={value}"]
    subprocess.run(args, check=True, timeout=60)

    container = QWidget()
    container.setPalette(QPalette(QColor("#336699")))
    container.setAutoFillBackground(True)
    container.setAttribute(Qt.WidgetAttribute.WA_DontShowOnScreen)
    container.show()
    button = kelvo.KelvoClick(container)
    button.setObjectName("KC")
    button.setDrawRatio(1.0)
    button.show()
    button.InitProperties()
    button.resize(81, 33)
    button.setButtonStyle(kelvo.ButtonStyle.Vista)
    button.setCaption("Python")
    button.setFade(False)
    button.setArrowShow(True)
    button.setShadow(True)
    container.resize(button.size())
    button.DrawButton(0)

    mine = button.renderedImage().convertToFormat(QImage.Format.Format_ARGB32)
    theirs = QImage(str(out)).convertToFormat(QImage.Format.Format_ARGB32)
    assert mine.size() == theirs.size()
    assert mine == theirs
    sip.delete(container)


EXAMPLES = __import__("pathlib").Path(__file__).resolve().parents[2] / "examples" / "python"


def run_example(name, *args):
    import sys

    return subprocess.run([sys.executable, str(EXAMPLES / name), *args], check=True, capture_output=True, text=True,
                          timeout=120).stdout.splitlines()


def test_the_layout_example_counts_a_click(app):
    assert run_example("layout.py", "--check") == ["1 click(s)"]


def test_the_styles_example_draws_every_style(app, tmp_path):
    written = run_example("button_styles.py", str(tmp_path))
    assert len(written) == len(kelvo.ButtonStyle)
    faces = [QImage(path) for path in written]
    assert all(face.size().width() == 110 and face.size().height() == 36 for face in faces)
    # Every style looks different.
    assert len({bytes(face.convertToFormat(QImage.Format.Format_ARGB32).constBits().asstring(110 * 36 * 4))
                for face in faces}) == len(faces)
