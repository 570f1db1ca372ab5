/*
 * Reads a Recipe off a live Form1: the window's size and font, the count of every widget beneath
 * it, and one Standard for each direct child widget of a recognised class. Children are visited in
 * the order the form holds them, and MakeCopyWindow creates them again in that same order.
 */
#include "testerrecipe.h"

#include "form1.h"
#include "kelvoclick.h"
#include "kelvocolorpicker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvo::bench {

Recipe RecipeOf(const Form1& form) {
    Recipe r;
    r.size = form.size();
    r.font = form.font();
    // findChildren searches recursively, so this counts nested widgets too, while the loop below
    // walks only direct children.
    r.testerWidgets = int(form.findChildren<QWidget*>().size());
    for (QObject* object : form.children()) {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w) continue;
        // Each entry starts as a Label carrying the child's geometry and style sheet. A font is
        // recorded only if WA_SetFont shows it was set on that widget itself rather than
        // inherited.
        Standard s{Standard::Label, w->geometry(), {}, {}, false, w->styleSheet(), std::nullopt, false};
        if (w->testAttribute(Qt::WA_SetFont)) s.font = w->font();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            s.text = label->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            s.kind = Standard::LineEdit, s.text = edit->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            s.kind = Standard::Combo, s.editable = combo->isEditable();
            for (int i = 0; i < combo->count(); ++i) s.items << combo->itemText(i);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            s.kind = Standard::Radio, s.text = radio->text();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            s.kind = Standard::Button, s.text = button->text();
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            s.kind = Standard::PlainText, s.scrollBarAlwaysOn = text->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        } else if (qobject_cast<KelvoClick*>(w)) {
            s.kind = Standard::Button, s.text = QStringLiteral("Kelvo Click");
        } else if (qobject_cast<KelvoColorPicker*>(w)) {
            s.kind = Standard::Picker;
        } else {
            // A child of any other class is left out of the copy, although the count above still
            // includes it.
            continue;
        }
        r.children.push_back(std::move(s));
    }
    return r;
}

}  // namespace kelvo::bench
