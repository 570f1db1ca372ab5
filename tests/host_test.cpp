// What the controls take from their host: the container's font, the colours of the application's
// palette when system colours follow it, and QWidget's enabled flag beside the Enabled property.

#include "kelvoclick.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "fonts.h"
#include "hostlook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kelvo;

namespace {

// One control of each kind with a Font row, seen the same way.
struct FontedKind {
    const char* name;
    std::function<KelvoControl*(QWidget*)> make;
    std::function<FontValue(KelvoControl*)> font;
    std::function<Status(KelvoControl*, FontValue)> setFont;
    // Draws the face and gives it.
    std::function<QImage(KelvoControl*)> face;
};

const FontedKind kFontedKinds[] = {
    {"button",
     [](QWidget* parent) -> KelvoControl* {
         auto* b = new KelvoClick(parent);
         (void)b->setCaption(QStringLiteral("Wide caption"));
         (void)b->setButtonStyle(ButtonStyle::Gradient);
         b->resize(140, 40);
         return b;
     },
     [](KelvoControl* c) { return static_cast<KelvoClick*>(c)->buttonFont(); },
     [](KelvoControl* c, FontValue f) { return static_cast<KelvoClick*>(c)->setButtonFont(std::move(f)); },
     [](KelvoControl* c) { return static_cast<KelvoClick*>(c)->renderedImage(); }},
    {"frame",
     [](QWidget* parent) -> KelvoControl* {
         auto* f = new KelvoFrame(parent);
         (void)f->InitProperties();
         (void)f->setCaption(QStringLiteral("Wide caption"));
         f->resize(160, 80);
         return f;
     },
     [](KelvoControl* c) { return static_cast<KelvoFrame*>(c)->frameFont(); },
     [](KelvoControl* c, FontValue f) { return static_cast<KelvoFrame*>(c)->setFrameFont(std::move(f)); },
     [](KelvoControl* c) { return static_cast<KelvoFrame*>(c)->composedImage(); }},
};

FontValue Face(const char* name, double size, bool bold = false) {
    FontValue f;
    f.name = QString::fromLatin1(name);
    f.size = size;
    f.bold = bold;
    return f;
}

QFont PointFont(const char* family, double points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

int Count(const QStringList& list, const QString& entry) { return int(list.count(entry)); }

}  // namespace

TEST(AmbientFont, FollowsTheContainerUntilTheControlHasItsOwn) {
    for (const FontedKind& kind : kFontedKinds) {
        SCOPED_TRACE(kind.name);
        QWidget container;
        std::unique_ptr<KelvoControl> control(kind.make(&container));
        QStringList changes;
        QObject::connect(control.get(), &KelvoControl::PropertyChanged, [&](const QString& key) { changes << key; });
        // A container nobody gave a font: the classic design font, whatever the desktop's default.
        EXPECT_EQ(kind.font(control.get()), FontValue{});
        const QImage classic = kind.face(control.get());

        // The container's font, live: the value, the face and the host's notification follow it.
        container.setFont(PointFont("DejaVu Serif", 14, true));
        EXPECT_EQ(kind.font(control.get()), Face("DejaVu Serif", 14, true));
        EXPECT_EQ(Count(changes, QStringLiteral("Font")), 1);
        EXPECT_NE(kind.face(control.get()), classic);
        // A container drawn in the classic design font's installed face reads as that font.
        container.setFont(HostFont(FontValue{}));
        EXPECT_EQ(kind.font(control.get()), FontValue{});
        EXPECT_EQ(kind.face(control.get()), classic);

        // QWidget::setFont on the control is a set of its Font, and the container no longer leads.
        changes.clear();
        control->setFont(PointFont("DejaVu Sans", 12));
        EXPECT_EQ(kind.font(control.get()), Face("DejaVu Sans", 12));
        EXPECT_EQ(changes, QStringList{QStringLiteral("Font")});
        const QImage own = kind.face(control.get());
        EXPECT_NE(own, classic);
        container.setFont(PointFont("DejaVu Serif", 20));
        EXPECT_EQ(kind.font(control.get()), Face("DejaVu Sans", 12));
        EXPECT_EQ(kind.face(control.get()), own);

        // The Font set gives the widget its font too, so children and Qt's styles see the same one.
        ASSERT_TRUE(kind.setFont(control.get(), Face("Arial", 10)));
        EXPECT_EQ(control->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
        EXPECT_TRUE(control->testAttribute(Qt::WA_SetFont));
        QFont spaced = PointFont("DejaVu Serif", 18);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        container.setFont(spaced);
        EXPECT_EQ(kind.font(control.get()), Face("Arial", 10)) << "not the widget font's whole pixels";
        // An empty font lifts the control's own: it follows the container again.
        control->setFont(QFont());
        EXPECT_EQ(kind.font(control.get()), Face("DejaVu Serif", 18));
    }
}

TEST(AmbientFont, AStoredFontWinsAndAFollowedOneIsNotStored) {
    for (const FontedKind& kind : kFontedKinds) {
        SCOPED_TRACE(kind.name);
        QWidget container;
        container.setFont(PointFont("DejaVu Serif", 14));
        std::unique_ptr<KelvoControl> following(kind.make(&container));
        PropertyBag saved;
        ASSERT_TRUE(following->WriteProperties(saved));
        EXPECT_FALSE(saved.contains(QStringLiteral("Font"))) << "a followed font is the container's, not the control's";

        PropertyBag stored;
        stored.write(QStringLiteral("Font"), PropertyValue(Face("Times New Roman", 9)), std::nullopt);
        for (const PropertyBag* bag : {&stored, &saved}) {
            std::unique_ptr<KelvoControl> loaded(kind.make(&container));
            ASSERT_TRUE(loaded->ReadProperties(*bag));
            container.setFont(PointFont("DejaVu Sans", 16));
            PropertyBag again;
            ASSERT_TRUE(loaded->WriteProperties(again));
            if (bag == &stored) {
                EXPECT_EQ(kind.font(loaded.get()), Face("Times New Roman", 9));
                ASSERT_NE(again.find(QStringLiteral("Font")), nullptr);
                EXPECT_EQ(std::get<FontValue>(*again.find(QStringLiteral("Font"))), Face("Times New Roman", 9));
            } else {
                EXPECT_EQ(kind.font(loaded.get()), Face("DejaVu Sans", 16));
                EXPECT_FALSE(again.contains(QStringLiteral("Font")));
            }
            container.setFont(PointFont("DejaVu Serif", 14));
        }
    }
}

TEST(AmbientFont, ASettingsFileFontIsTheButtonsOwn) {
    QWidget container;
    KelvoClick source(&container);
    ASSERT_TRUE(source.setButtonFont(Face("Tahoma", 11, true)));
    const QString file = QDir::temp().filePath(QStringLiteral("kelvo-host-font-%1.kcs").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(source.SaveButtonSettings(file));
    KelvoClick loaded(&container);
    ASSERT_TRUE(loaded.LoadButtonSettings(file));
    QFile::remove(file);
    container.setFont(PointFont("DejaVu Serif", 14));
    EXPECT_EQ(loaded.buttonFont(), Face("Tahoma", 11, true));
}

namespace {

// Restores the fixed system colours and the application's palette however a test ends.
struct PaletteModeGuard {
    QPalette kept = QApplication::palette();
    ~PaletteModeGuard() {
        SetSystemColorsFollowPalette(false);
        QApplication::setPalette(kept);
    }
};

QPalette Dark() {
    QPalette p(QColor(40, 44, 52), QColor(30, 30, 34));
    p.setColor(QPalette::ButtonText, QColor(220, 220, 210));
    return p;
}

}  // namespace

TEST(SystemColors, FixedByDefaultAndThePalettesLiveWhenFollowing) {
    PaletteModeGuard guard;
    QApplication::setPalette(Dark());
    // By default the classic colours, whatever the palette.
    EXPECT_EQ(SystemColor(15), Rgb(240, 240, 240));
    EXPECT_EQ(TranslateColor(kSystemColorFlag | 18), Rgb(0, 0, 0));
    EXPECT_EQ(SystemColor(25), std::nullopt);

    // A frame read from an empty store has the system button face behind it.
    QWidget container;
    KelvoFrame frame(&container);
    ASSERT_TRUE(frame.ReadProperties(PropertyBag()));
    frame.resize(120, 60);
    container.show();
    QCoreApplication::processEvents();
    frame.DrawFrame();
    const QPoint middle(60, 40);
    EXPECT_EQ(frame.surface().image().pixel(middle), ToQRgb(Rgb(240, 240, 240)));
    const int draws = frame.drawCount();
    QApplication::setPalette(QPalette(QColor(90, 10, 10)));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.drawCount(), draws) << "a palette change is nothing to a face of fixed colours";
    QApplication::setPalette(Dark());
    QCoreApplication::processEvents();

    // Switching redraws the controls with the palette's colours.
    SetSystemColorsFollowPalette(true);
    EXPECT_EQ(SystemColor(15), FromQRgb(Dark().color(QPalette::Button).rgb()));
    EXPECT_EQ(SystemColor(18), FromQRgb(QColor(220, 220, 210).rgb()));
    EXPECT_EQ(SystemColor(25), std::nullopt);
    EXPECT_EQ(frame.surface().image().pixel(middle), QColor(40, 44, 52).rgb());

    // A new application palette shows at once, without a set.
    QPalette light(QColor(200, 220, 240));
    QApplication::setPalette(light);
    // Qt delivers the palette to the widgets from the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.surface().image().pixel(middle), QColor(200, 220, 240).rgb());
    // Colours that are not system colours stay as they are.
    EXPECT_EQ(TranslateColor(Rgb(1, 2, 3)), Rgb(1, 2, 3));

    SetSystemColorsFollowPalette(false);
    EXPECT_EQ(frame.surface().image().pixel(middle), ToQRgb(Rgb(240, 240, 240)));
}

TEST(SystemColors, TheProgramsSwitches) {
    PaletteModeGuard guard;
    ApplyHostLookArguments({QStringLiteral("kelvo"), QStringLiteral("--dark")});
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), DarkPalette().color(QPalette::Window));
    EXPECT_FALSE(SystemColorsFollowPalette()) << "a dark palette alone leaves the fixed colours";
    ApplyHostLookArguments({QStringLiteral("kelvo"), QStringLiteral("--palette-colors")});
    EXPECT_TRUE(SystemColorsFollowPalette());
    EXPECT_EQ(SystemColor(15), FromQRgb(DarkPalette().color(QPalette::Button).rgb()));
}

namespace {

struct EnabledKind {
    const char* name;
    std::function<KelvoControl*(QWidget*)> make;
    std::function<bool(KelvoControl*)> enabled;
    std::function<Status(KelvoControl*, bool)> setEnabled;
    // What takes the input: the control, or the scroller's track.
    std::function<bool(KelvoControl*)> takesInput;
};

const EnabledKind kEnabledKinds[] = {
    {"button", [](QWidget* p) -> KelvoControl* { return new KelvoClick(p); },
     [](KelvoControl* c) { return static_cast<KelvoClick*>(c)->enabled(); },
     [](KelvoControl* c, bool on) { return static_cast<KelvoClick*>(c)->setControlEnabled(on); },
     [](KelvoControl* c) { return c->isEnabled(); }},
    {"frame",
     [](QWidget* p) -> KelvoControl* {
         auto* f = new KelvoFrame(p);
         (void)f->InitProperties();
         return f;
     },
     [](KelvoControl* c) { return static_cast<KelvoFrame*>(c)->enabled(); },
     [](KelvoControl* c, bool on) { return static_cast<KelvoFrame*>(c)->setControlEnabled(on); },
     [](KelvoControl* c) { return c->isEnabled(); }},
    {"scroller",
     [](QWidget* p) -> KelvoControl* {
         auto* s = new KelvoScrollerV(p);
         (void)s->InitProperties();
         return s;
     },
     [](KelvoControl* c) { return static_cast<KelvoScrollerV*>(c)->enabled(); },
     [](KelvoControl* c, bool on) { return static_cast<KelvoScrollerV*>(c)->setControlEnabled(on); },
     [](KelvoControl* c) { return static_cast<KelvoScrollerV*>(c)->partWindow(KelvoScrollerV::Part::Back)->isEnabled(); }},
};

}  // namespace

TEST(EnabledFlag, ThePropertyAndQWidgetsSetAgree) {
    for (const EnabledKind& kind : kEnabledKinds) {
        SCOPED_TRACE(kind.name);
        QWidget container;
        container.resize(200, 200);
        container.show();
        using Route = std::function<void(KelvoControl*, bool)>;
        const Route property = [&](KelvoControl* c, bool on) { ASSERT_TRUE(kind.setEnabled(c, on)); };
        const Route widget = [](KelvoControl* c, bool on) { c->setEnabled(on); };
        for (const Route* route : {&property, &widget}) {
            std::unique_ptr<KelvoControl> control(kind.make(&container));
            QStringList changes;
            QObject::connect(control.get(), &KelvoControl::PropertyChanged, [&](const QString& key) { changes << key; });
            (*route)(control.get(), false);
            EXPECT_FALSE(kind.enabled(control.get()));
            EXPECT_FALSE(kind.takesInput(control.get()));
            EXPECT_EQ(changes, QStringList{QStringLiteral("Enabled")});
            PropertyBag saved;
            ASSERT_TRUE(control->WriteProperties(saved));
            EXPECT_TRUE(saved.contains(QStringLiteral("Enabled")));
            (*route)(control.get(), true);
            EXPECT_TRUE(kind.enabled(control.get()));
            EXPECT_TRUE(kind.takesInput(control.get()));
            EXPECT_EQ(changes.size(), 2);

            // The container's flag is not the control's: no notification, and the control keeps its own.
            container.setEnabled(false);
            container.setEnabled(true);
            EXPECT_EQ(changes.size(), 2);
            EXPECT_TRUE(kind.enabled(control.get()));
        }
    }
}
