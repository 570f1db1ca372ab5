// The gallery window as a user sees it: every text whole, no control over another, and the still
// faces the size of the live buttons beside them, on any screen density (CTest runs it at 1 and 2).

#include "gallery.h"
#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoscrollerv.h"
#include "control.h"

#include <QAccessible>
#include <QLabel>
#include <QSet>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace kelvo;

namespace {

// The widgets a user tells apart: texts, pictures and controls, not the parts inside a control.
QList<QWidget*> ShownPieces(QWidget* page) {
    QList<QWidget*> pieces;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        bool insideControl = false;
        for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
            if (qobject_cast<KelvoControl*>(p)) insideControl = true;
        if (!insideControl && (qobject_cast<QLabel*>(w) || qobject_cast<KelvoControl*>(w))) pieces << w;
    }
    return pieces;
}

}  // namespace

TEST(Gallery, TextsAreWholeAndNothingOverlaps) {
    gallery::GalleryWindow window;
    window.show();
    QWidget* page = window.widget();
    ASSERT_NE(page, nullptr);
    const QList<QWidget*> pieces = ShownPieces(page);
    ASSERT_GT(pieces.size(), 60);
    for (QWidget* w : pieces) {
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->pixmap().isNull() && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << qPrintable(label->text());
        }
    }
    for (int i = 0; i < pieces.size(); ++i)
        for (int j = i + 1; j < pieces.size(); ++j) {
            const QRect a(pieces[i]->mapTo(page, QPoint()), pieces[i]->size());
            const QRect b(pieces[j]->mapTo(page, QPoint()), pieces[j]->size());
            EXPECT_FALSE(a.intersects(b)) << qPrintable(pieces[i]->objectName() + " / " + pieces[j]->objectName());
        }
}

TEST(Gallery, StillFacesAreTheLiveButtonsSize) {
    gallery::GalleryWindow window;
    window.show();
    const auto buttons = window.widget()->findChildren<KelvoClick*>();
    ASSERT_EQ(buttons.size(), 14);
    const QSize buttonSize = buttons.first()->size();
    int stills = 0;
    for (QLabel* label : window.widget()->findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) continue;
        ++stills;
        EXPECT_EQ(label->pixmap().deviceIndependentSize().toSize(), buttonSize);
    }
    EXPECT_EQ(stills, 14 * 3);
}

// A screen reader tells every scroller and still face apart by its name, and each picker's three
// objects (the chooser, its panel and its handle) too; the chooser is named by its caption.
TEST(Gallery, ScreenReadersTellThePiecesApart) {
    gallery::GalleryWindow window;
    window.show();
    auto nameOf = [](QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); };
    QList<QObject*> named;
    // The scroller section's bars, not the pickers' channels (named as their labels).
    for (KelvoScrollerV* bar : window.widget()->findChildren<KelvoScrollerV*>(Qt::FindDirectChildrenOnly)) named << bar;
    for (QLabel* label : window.widget()->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) named << label;
    ASSERT_EQ(named.size(), 8 + 14 * 3);
    QSet<QString> names;
    for (QObject* object : named) {
        const QString name = nameOf(object);
        EXPECT_FALSE(name.isEmpty()) << object->metaObject()->className();
        EXPECT_FALSE(names.contains(name)) << qPrintable(name);
        names << name;
    }

    const auto pickers = window.widget()->findChildren<KelvoColorPicker*>();
    ASSERT_EQ(pickers.size(), 8);
    for (KelvoColorPicker* picker : pickers) {
        const QString chooser = nameOf(picker), panel = nameOf(picker->container()), handle = nameOf(picker->handle());
        EXPECT_EQ(chooser, picker->caption());
        EXPECT_FALSE(panel.isEmpty());
        EXPECT_FALSE(handle.isEmpty());
        EXPECT_EQ((QSet<QString>{chooser, panel, handle}).size(), 3) << qPrintable(chooser + " / " + panel + " / " + handle);
    }
}
