# The button's per-pixel colour effects and gradient face, kept in their own list so the library
# that builds the button can take them in with one line.
set(KELVO_BUTTON_FX_SOURCES fastdrawing.cpp private/fastdrawing.h colorfx.cpp private/colorfx.h gradient.cpp gradient.h)
