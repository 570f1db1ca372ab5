"""One offscreen QApplication for every test, and the build's kelvo-render."""
import os
import sys

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PyQt6.QtWidgets import QApplication  # noqa: E402


@pytest.fixture(scope="session")
def app():
    return QApplication.instance() or QApplication(sys.argv[:1])


@pytest.fixture
def window(app):
    """A shown top-level window to put controls in; closed and deleted after the test."""
    from PyQt6 import sip
    from PyQt6.QtWidgets import QWidget

    w = QWidget()
    w.resize(320, 240)
    w.show()
    yield w
    if not sip.isdeleted(w):
        w.close()
        sip.delete(w)


@pytest.fixture(scope="session")
def kelvo_render():
    path = os.environ.get("KELVO_RENDER")
    if not path:
        pytest.skip("KELVO_RENDER names no kelvo-render to compare with")
    return path
