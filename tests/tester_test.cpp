#include "form1.h"
#include "kelvocolorpicker.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvo;

namespace {

template <typename T>
T* child(const Form1& form, const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Picks an item as a user does with the keyboard: the combo reports it as picked.
void pick(QComboBox* combo, const QString& item) {
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << qPrintable(item);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

TEST(Tester, StartsWithDesignTimeTextsAndTheStoredButton) {
    Form1 form;
    for (const auto& column : tester::Columns())
        for (const auto& row : column) {
            const QString name = QString::fromLatin1(row.editor);
            if (auto* combo = form.findChild<QComboBox*>(name)) {
                EXPECT_EQ(combo->currentText(), row.design) << row.editor;
            } else if (auto* box = form.findChild<QLineEdit*>(name); box && row.host != tester::Host::ToolTip) {
                EXPECT_EQ(box->text(), row.design) << row.editor;
            }
        }
    EXPECT_TRUE(child<QRadioButton>(form, "optClicks")->isChecked());
    EXPECT_TRUE(child<QPlainTextEdit>(form, "txtEvents")->toPlainText().isEmpty());
    EXPECT_EQ(child<QComboBox>(form, "cboSoundClick")->count(), 13);
    EXPECT_EQ(child<QComboBox>(form, "cboButtonStyle")->itemText(13), "Gradient = 13");

    const KelvoClick& kc = *form.button();
    EXPECT_EQ(kc.caption(), "&Kelvo Click");
    EXPECT_EQ(kc.captionColor(), 0x00FFFFFF);
    EXPECT_EQ(kc.buttonFont(), (FontValue{"MS Sans Serif", 8.25}));
    EXPECT_EQ(kc.size(), QSize(134, 50));
    EXPECT_EQ(kc.geometry().topLeft(), QPoint(797, 344));
    EXPECT_FALSE(kc.toolTip().isEmpty());
    EXPECT_EQ(child<QLineEdit>(form, "txtToolTipText")->text(), kc.toolTip());
    EXPECT_EQ(form.size(), QSize(960, 674));
}

TEST(Tester, NumberBoxesClampAndWriteBack) {
    const struct { const char* box; const char* typed; const char* shown; Prop prop; double value; } cases[] = {
        {"txtAlphaValue", "", "0", Prop::AlphaValue, 0},
        {"txtArrowSize", "", "1", Prop::ArrowSize, 1},
        {"txtAlphaValue", "300", "255", Prop::AlphaValue, 255},
        {"txtTintBright", "-300", "-255", Prop::TintBright, -255},
        {"txtFadeDelay", "12abc", "12", Prop::FadeDelay, 12},
        {"txtBorderSize", "abc", "1", Prop::BorderSize, 1},
        {"txtShadowSize", "2.5", "2", Prop::ShadowSize, 2},
        {"txtTextureSize", "40", "40", Prop::TextureSize, 40},
    };
    for (const auto& c : cases) {
        Form1 form;
        auto* box = child<QLineEdit>(form, c.box);
        box->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.shown) << c.box << " " << c.typed;
        const Value v = form.button()->property(c.prop);
        const double stored = std::holds_alternative<double>(v) ? std::get<double>(v) : std::get<std::int32_t>(v);
        EXPECT_EQ(stored, c.value) << c.box << " " << c.typed;
    }
}

TEST(Tester, WritingBackTheSameTextStartsNothing) {
    Form1 form;
    QSignalSpy spy(form.button(), &KelvoClick::PropertyChanged);
    child<QLineEdit>(form, "txtFadeDelay")->setText("50");  // already in range: one set
    EXPECT_EQ(spy.count(), 1);
    spy.clear();
    child<QLineEdit>(form, "txtFadeDelay")->setText("500");  // written back once: the rerun and the first run each set it
    EXPECT_EQ(spy.count(), 2);
}

TEST(Tester, WidthAndHeightMoveTheButtonInPixels) {
    Form1 form;
    child<QLineEdit>(form, "txtWidth")->setText("150");
    child<QLineEdit>(form, "txtHeight")->setText("999");
    EXPECT_EQ(form.button()->size(), QSize(150, 200));
    EXPECT_EQ(child<QLineEdit>(form, "txtHeight")->text(), "200");
}

TEST(Tester, SwitchCombosActOnlyOnPickedItems) {
    Form1 form;
    auto* combo = child<QComboBox>(form, "cboTint");
    QTest::keyClicks(combo->lineEdit(), "True");  // typing is not picking
    EXPECT_FALSE(form.button()->tint());
    pick(combo, "True");
    EXPECT_TRUE(form.button()->tint());
    pick(combo, "False");
    EXPECT_FALSE(form.button()->tint());

    // Return in the open list is a pick.
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_TRUE(form.button()->tint());
}

// Typed text is not a pick: Return neither applies it nor adds it to the list, also when the
// typing completes to an item.
TEST(Tester, TypedTextAndReturnChangeNothing) {
    const struct { const char* combo; const char* typed; } cases[] = {
        {"cboTint", "True"},
        {"cboTint", "Tr"},
        {"cboButtonStyle", "My style 12"},
        {"cboButtonStyle", "Gradient = 13"},
        {"cboButtonStyle", "Gra"},
    };
    for (const auto& c : cases) {
        Form1 form;
        auto* combo = child<QComboBox>(form, c.combo);
        const int count = combo->count();
        QSignalSpy changes(form.button(), &KelvoClick::PropertyChanged);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QString::fromLatin1(c.typed));
        QTest::keyClick(combo, Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Enter);
        EXPECT_EQ(changes.count(), 0) << c.combo << " " << c.typed;
        EXPECT_EQ(combo->count(), count) << c.combo << " " << c.typed;
        EXPECT_FALSE(form.button()->tint());
        EXPECT_EQ(form.button()->buttonStyle(), 0);
    }
}

// The text a combo shows is its current item, so the arrow keys and the open list start from it.
TEST(Tester, CombosShowTheirCurrentItem) {
    Form1 form;
    for (auto* combo : form.findChildren<QComboBox*>()) {
        ASSERT_GE(combo->currentIndex(), 0) << qPrintable(combo->objectName());
        EXPECT_EQ(combo->itemText(combo->currentIndex()), combo->currentText()) << qPrintable(combo->objectName());
    }
    auto* alpha = child<QComboBox>(form, "cboAlpha");  // shows "False", the last item
    QTest::keyClick(alpha, Qt::Key_Up);
    EXPECT_EQ(alpha->currentText(), "True");
    EXPECT_TRUE(form.button()->alpha());
}

// Every item fits its combo's edit field (with the field's few pixels of margin and the cursor),
// and no editor runs into another or into a label's text.
TEST(Tester, CombosShowTheirLongestItemWithoutOverlapping) {
    Form1 form;
    form.show();  // lays the combos' edit fields out
    QList<QRect> taken;
    for (auto* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->objectName() == "lblStatus" || label->text().isEmpty()) continue;
        taken << QRect(label->pos(), QSize(label->fontMetrics().horizontalAdvance(label->text()), label->height()));
    }
    for (auto* combo : form.findChildren<QComboBox*>()) {
        const QLineEdit* edit = combo->lineEdit();
        for (int i = 0; i < combo->count(); ++i) {
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(combo->itemText(i)) + 6, edit->contentsRect().width())
                << qPrintable(combo->itemText(i));
        }
    }
    for (QWidget* widget : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(widget) && !widget->objectName().startsWith("pic")) continue;  // text labels are in already
        for (const QRect& other : taken) EXPECT_FALSE(widget->geometry().intersects(other)) << qPrintable(widget->objectName());
        taken << widget->geometry();
    }

    // A keyboard pick leaves the start of the text in view.
    auto* alignment = child<QComboBox>(form, "cboCaptionAlignment");
    QTest::keyClick(alignment, Qt::Key_Down);
    EXPECT_EQ(alignment->currentText(), "AlignTopCenter = 1");
    EXPECT_EQ(alignment->lineEdit()->cursorPosition(), 0);
}

TEST(Tester, EnumerationCombosReadTheLastTwoCharacters) {
    const struct { const char* combo; const char* item; Prop prop; int value; } cases[] = {
        {"cboButtonStyle", "Gradient = 13", Prop::ButtonStyle, 13},
        {"cboButtonStyle", "Aqua = 0", Prop::ButtonStyle, 0},
        {"cboSoundClick", "Sound_Custom2 = 99", Prop::SoundClick, 99},
        {"cboSoundUp", "Sound_10 = 10", Prop::SoundUp, 10},
        {"cboCaptionAlignment", "AlignBottomRight = 8", Prop::CaptionAlignment, 8},
    };
    for (const auto& c : cases) {
        Form1 form;
        pick(child<QComboBox>(form, c.combo), QString::fromLatin1(c.item));
        EXPECT_EQ(form.button()->property(c.prop), Value(std::int32_t(c.value))) << c.item;
    }
}

TEST(Tester, TextBoxesPassTheirTextThrough) {
    Form1 form;
    child<QLineEdit>(form, "txtCaption")->setText("");
    EXPECT_EQ(form.button()->caption(), "");
    child<QLineEdit>(form, "txtSettingsFile")->setText("mine.kcs");
    EXPECT_EQ(form.button()->settingsFile(), "mine.kcs");
    child<QLineEdit>(form, "txtToolTipText")->setText("hello");
    EXPECT_EQ(form.button()->toolTip(), "hello");
}

TEST(Tester, PictureButtonsLoadCancelAndReport) {
    QTemporaryDir dir;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString good = dir.filePath("red.bmp");
    ASSERT_TRUE(image.save(good));
    const QString bad = dir.filePath("bad.bmp");
    QFile junk(bad);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();

    Form1 form;
    QString answer;
    form.setOpenDialog([&] { return answer; });
    auto* button = child<QPushButton>(form, "cmdpicNormal");
    auto* path = child<QLineEdit>(form, "txtpicNormal");

    answer = good;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(path->text(), good);
    ASSERT_TRUE(form.button()->picNormal().has_value());
    EXPECT_EQ(form.button()->picNormal()->width(), 8);

    answer = bad;  // unreadable: the property keeps its picture and the window says why
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(path->text(), bad);
    EXPECT_EQ(form.button()->picNormal()->width(), 8);
    EXPECT_TRUE(form.statusText().contains("bad.bmp")) << qPrintable(form.statusText());

    answer.clear();  // a cancel clears the picture
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(path->text().isEmpty());
    EXPECT_TRUE(form.button()->picNormal()->isEmpty());
    EXPECT_TRUE(form.statusText().isEmpty());
}

// The filter list names each filter once: the patterns the dialog filters by stay out of sight.
TEST(Tester, OpenDialogFiltersDoNotRepeatTheirPatterns) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the list below is the dialog's own
    Form1::SetUpOpenDialog(dialog);
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    EXPECT_EQ(shown.join(" | ").toStdString(), "Image Files (*.BMP,*.GIF,*.JPG) | Icons and Cursors (*.ICO, *.CUR) | All Files (*.*)");
    EXPECT_EQ(types->currentIndex(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Select A File To Open");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}

TEST(EventsMonitor, LogsClicksAlwaysAndTheRestOnlyForAllEvents) {
    Form1 form;
    KelvoClick* kc = form.button();
    qint16 a = 1, b = 0;
    float x = 3, y = 4;
    emit kc->MouseIn();
    emit kc->MouseDown(a, b, x, y);
    emit kc->Click();
    EXPECT_EQ(form.eventLog(), "Click\r\n");

    child<QRadioButton>(form, "optAll")->setChecked(true);
    emit kc->MouseIn();
    emit kc->MouseMove(a, b, x, y);
    emit kc->MouseDown(a, b, x, y);
    emit kc->MouseUp(a, b, x, y);
    emit kc->Click();
    emit kc->RightDblClick();
    emit kc->MouseOut();
    EXPECT_EQ(form.eventLog(), "Click\r\nMouseIn\r\nMouseMove\r\nMouseDown\r\nMouseUp\r\nClick\r\nRightDblClick\r\nMouseOut\r\n");

    child<QRadioButton>(form, "optClicks")->setChecked(true);  // switching modes adds nothing
    emit kc->KeyPress(a);
    emit kc->RightDblClick();
    EXPECT_TRUE(form.eventLog().endsWith("MouseOut\r\nRightDblClick\r\n"));
}

// The colour rows: each picker sits beside its swatch, starts with its colour without a word to
// the button, and once its first hover tick has filled its boxes the swatch and the button follow.
TEST(Tester, ColourRowsFollowTheirPickersOneWay) {
    Form1 form;
    form.show();
    const QList<KelvoColorPicker*> pickers = form.findChildren<KelvoColorPicker*>();
    ASSERT_EQ(pickers.size(), 13);
    auto* tint = child<KelvoColorPicker>(form, "kcpTintColor");
    auto* tintSwatch = child<QLabel>(form, "picTintColor");
    ASSERT_TRUE(tint && tintSwatch);
    EXPECT_EQ(tint->colorValue(), 1500000);
    EXPECT_EQ(tint->cpTheme(), 1);
    EXPECT_EQ(tint->caption(), QStringLiteral("Tint Color"));
    EXPECT_EQ(tint->x(), tintSwatch->x() + Px(945));
    EXPECT_EQ(tint->size(), QSize(21, 20));

    const QColor arrowBefore = child<QLabel>(form, "picArrowColor")->palette().color(QPalette::Window);
    for (KelvoColorPicker* picker : pickers) picker->hoverTick();  // each picker's first tick
    QApplication::processEvents();
    EXPECT_EQ(form.button()->tintColor(), 1500000);
    EXPECT_EQ(tintSwatch->palette().color(QPalette::Window), QColor(96, 227, 22));
    EXPECT_EQ(form.button()->gradientOver1(), 0x00FF0000);
    // A white picker raises nothing: its swatch keeps the design colour.
    EXPECT_EQ(child<QLabel>(form, "picArrowColor")->palette().color(QPalette::Window), arrowBefore);

    // A colour typed into a picker's red box reaches the swatch and the button, never the reverse.
    auto* border = child<KelvoColorPicker>(form, "kcpBorderColor");
    QLineEdit* red = border->box(KelvoColorPicker::Channel::Red);
    red->selectAll();
    QTest::keyClicks(red, QStringLiteral("200"));
    QApplication::processEvents();
    EXPECT_EQ(form.button()->borderColor(), Rgb(200, 0, 0));
    EXPECT_EQ(child<QLabel>(form, "picBorderColor")->palette().color(QPalette::Window), QColor(200, 0, 0));
    ASSERT_TRUE(form.button()->setBorderColor(Rgb(1, 2, 3)));
    EXPECT_EQ(border->colorValue(), Rgb(200, 0, 0));
}

// Tab runs through an open picker where it sits in the window: from its handle through its panel,
// each channel's box then scroller, to Ok, then on to the next row's editor, where a closed picker
// sends it straight from the handle.
TEST(Tester, TabRunsThroughAnOpenPickerInItsRow) {
    Form1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* border = child<KelvoColorPicker>(form, "kcpBorderColor");
    auto* next = child<QLineEdit>(form, "txtBorderSize");
    ASSERT_TRUE(border && next);
    // Where the focus goes with each Tab from the handle, up to the first stop outside the picker.
    auto tabsFromHandle = [border] {
        QList<QWidget*> stops;
        border->handle()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget();
            if (!border->isAncestorOf(stops.last())) break;
        }
        return stops;
    };
    EXPECT_EQ(tabsFromHandle(), QList<QWidget*>{next});

    ASSERT_TRUE(border->setExpand(true));
    QList<QWidget*> open;
    for (auto ch : {KelvoColorPicker::Channel::Red, KelvoColorPicker::Channel::Green, KelvoColorPicker::Channel::Blue})
        open << border->box(ch) << border->scroller(ch);
    open << border->okImage() << next;
    EXPECT_EQ(tabsFromHandle(), open);
}

// The window paints its picture around the controls a piece at a time; every pixel no child covers
// shows the picture's own pixel.
TEST(Tester, ThePictureShowsWhereverNoControlCovers) {
    Form1 form;
    form.show();
    const QImage picture(QStringLiteral(":/kelvo/picture/BACKGROUND.jpg"));
    ASSERT_FALSE(picture.isNull());
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a dense screen each pixel of the picture covers a square of device pixels.
    const int ratio = qRound(shown.devicePixelRatio());
    ASSERT_EQ(shown.size(), form.size() * ratio);
    QRegion covered;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) covered += child->geometry();
    int checked = 0;
    for (int y = 0; y < form.height(); y += 3)
        for (int x = 0; x < form.width(); x += 3) {
            if (covered.contains(QPoint(x, y))) continue;
            ++checked;
            ASSERT_EQ(shown.pixel(x * ratio, y * ratio), picture.pixel(x, y) | 0xFF000000u) << x << "," << y;
        }
    EXPECT_GT(checked, form.width() * form.height() / 9 / 3);  // most of the window is picture
}
