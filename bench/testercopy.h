#pragma once
// The tester's window made of standard Qt widgets: every editor, label, button and text box the
// tester has, as the same Qt class with the same text, items, style sheet, font, scroll bar and place; the button as
// a QPushButton; each colour picker as the three standard widgets a collapsed picker is. The window
// paints the tester's background picture and has its icon. The recipe is read off a live tester (testerrecipe.h)
// and travels as JSON, so a program of Qt alone (tester_copy.cpp) can build the same window.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace kelvo::bench {

// What it takes to make one of the tester's direct children as a standard widget.
struct Standard {
    enum Kind { Label, LineEdit, Combo, Button, Radio, PlainText, Picker } kind = Label;
    QRect geometry;
    QString text;
    QStringList items;
    bool editable = false;
    QString styleSheet;
    std::optional<QFont> font;        // a font of its own, where it does not take the window's
    bool scrollBarAlwaysOn = false;   // a text box that shows its vertical scroll bar while empty
};

struct Recipe {
    std::vector<Standard> children;
    QFont font;
    QSize size;
    int testerWidgets = 0;  // every widget the tester holds at start
};

QByteArray RecipeToJson(const Recipe& recipe);
std::optional<Recipe> RecipeFromJson(const QByteArray& json);

// The window, unshown, painting `background` from its top left, with the icon the tester gives its
// window (every size of it, read from `iconFile`).
std::unique_ptr<QWidget> MakeCopyWindow(const Recipe& recipe, const QImage& background, const QString& iconFile);

// What a collapsed colour picker is made of, as standard Qt widgets: the picker, the panel that
// holds the handle, and the handle showing "+". Three widgets, as many as a collapsed picker has.
QWidget* StandardPickerHandle(QWidget* parent);

}  // namespace kelvo::bench
