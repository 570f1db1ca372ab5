#include "hosted_button.h"
#include "kelvoclick.h"

#include <QBitmap>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace kelvo;
using kelvo::test_support::Hosted;

namespace {


OleColor shown(const KelvoClick& b, int x, int y) { return FromQRgb(b.shownImage().pixel(x, y)); }
bool opaque(const KelvoClick& b, int x, int y) { return qRed(b.shapeMask().pixel(x, y)) != 0; }

QStringList keys(const QSignalSpy& spy) {
    QStringList out;
    for (const auto& args : spy) out << args.at(0).toString();
    return out;
}

}  // namespace

TEST(ButtonProperties, SetsRoundClampAndTranslate) {
    const struct { Prop id; Value in; Value stored; } cases[] = {
        {Prop::FadeDelay, 250.0, 100.0},
        {Prop::FadeDelay, 2.5, 2.0},
        {Prop::FadeDelay, 3.5, 4.0},
        {Prop::TintBright, std::int32_t(-300), std::int32_t(-255)},
        {Prop::ArrowSize, 0.0, 1.0},
        {Prop::TextureSize, 0.0, 1.0},
        {Prop::BorderSize, 0.0, 1.0},
        {Prop::AlphaValue, 300.0, 255.0},
        {Prop::ShadowSize, -4.0, 0.0},
        {Prop::TintColor, std::int32_t(0x80000005u), std::int32_t(0x00FFFFFF)},  // the window colour
        {Prop::TintColor, std::int32_t(0x80000019u), std::int32_t(0x80000019u)},  // no such system colour: kept
        {Prop::MaskColor, std::int32_t(0x80000005u), std::int32_t(0x80000005u)},  // never translated
        {Prop::ButtonIconPos, std::int32_t(9), std::int32_t(9)},                   // enumerations are not validated
        {Prop::Settings, std::int32_t(7), std::int32_t(0)},                        // a command reads back as none
    };
    for (const auto& c : cases) {
        Hosted h;
        ASSERT_TRUE(h.button->setProperty(c.id, c.in)) << InfoOf(c.id).name;
        EXPECT_EQ(h.button->property(c.id), c.stored) << InfoOf(c.id).name;
    }
    Hosted h;
    ASSERT_TRUE(h.button->setFadeDelay(250));
    EXPECT_EQ(h.button->fadeInterval(), 100);
    EXPECT_FALSE(h.button->setButtonIconPos(70000));  // a 16-bit value overflows
    // ... before any limit: a ranged 16-bit value beyond 16 bits is refused, not clamped.
    ASSERT_TRUE(h.button->setTintBright(9));
    EXPECT_FALSE(h.button->setTintBright(40000));
    EXPECT_FALSE(h.button->setTintBright(-40000));
    EXPECT_EQ(h.button->tintBright(), 9);
}

TEST(ButtonProperties, RedrawAndNotifyUnlessTheTableSaysNot) {
    for (const PropertyInfo& info : ButtonProperties()) {
        if (IdOf(info) == Prop::ButtonStyle || IdOf(info) == Prop::Settings) continue;
        Hosted h;
        QSignalSpy spy(h.button, &KelvoClick::PropertyChanged);
        const int before = h.button->drawCount();
        ASSERT_TRUE(h.button->setProperty(IdOf(info), h.button->property(IdOf(info)))) << info.name;
        const bool redrew = h.button->drawCount() > before;
        EXPECT_EQ(redrew, !info.has(prop::NoRedraw)) << info.name;
        EXPECT_EQ(keys(spy), QStringList{QString::fromLatin1(info.key.data(), qsizetype(info.key.size()))}) << info.name;
    }
}

TEST(ButtonProperties, StyleSetsTheMaskColourFirst) {
    Hosted h;
    QSignalSpy spy(h.button, &KelvoClick::PropertyChanged);
    ASSERT_TRUE(h.button->setButtonStyle(11));  // VistaTaskBar
    EXPECT_EQ(h.button->maskColor(), 0x00FFFFFF);
    EXPECT_EQ(keys(spy), (QStringList{"MaskColor", "ButtonStyle"}));
    ASSERT_TRUE(h.button->setButtonStyle(4));
    EXPECT_EQ(h.button->maskColor(), 0);

    spy.clear();
    const int before = h.button->drawCount();
    EXPECT_FALSE(h.button->setButtonStyle(42));  // stored, then the skin load fails before anything else
    EXPECT_EQ(h.button->buttonStyle(), 42);
    EXPECT_EQ(h.button->drawCount(), before);
    EXPECT_TRUE(spy.isEmpty());
}

TEST(ButtonLifecycle, NewControlAndEmptyStoreDiffer) {
    Hosted fresh;
    EXPECT_EQ(fresh.button->caption(), "Kelvo Click");
    EXPECT_EQ(fresh.button->captionColor(), 0x00FFFFFF);
    ASSERT_TRUE(fresh.button->picNormal().has_value());
    EXPECT_TRUE(fresh.button->picNormal()->isEmpty());
    EXPECT_EQ(fresh.button->size(), QSize(81, 33));
    ASSERT_TRUE(fresh.button->mouseIcon().has_value());  // the built-in hand
    EXPECT_EQ(fresh.button->mouseIcon()->width(), 32);

    QWidget container;
    KelvoClick loaded(&container);
    const int drawnNew = loaded.drawCount();  // a new button is ready to show
    ASSERT_TRUE(loaded.ReadProperties(PropertyBag()));
    EXPECT_EQ(loaded.caption(), "Caption");
    EXPECT_EQ(loaded.captionColor(), OleColor(0x80000012u));
    EXPECT_FALSE(loaded.picNormal().has_value());
    EXPECT_FALSE(loaded.textureImage().has_value());
    EXPECT_TRUE(loaded.mouseIcon().has_value());
    EXPECT_EQ(loaded.fadeDelay(), 75.0);
    EXPECT_EQ(loaded.buttonIconShadow(), true);
    EXPECT_EQ(loaded.drawCount(), drawnNew);  // loading draws nothing; the first resize does
}

TEST(ButtonLifecycle, WriteOmitsDefaultsAndReadsBack) {
    Hosted h;
    ASSERT_TRUE(h.button->setCaption("&Go"));
    ASSERT_TRUE(h.button->setFadeDelay(30));
    ASSERT_TRUE(h.button->setButtonStyle(13));
    PropertyBag bag;
    ASSERT_TRUE(h.button->WriteProperties(bag));
    // A new control differs from the store defaults in its caption, colour, font and empty pictures.
    EXPECT_TRUE(bag.contains("Caption"));
    EXPECT_TRUE(bag.contains("FadeDelay"));
    EXPECT_TRUE(bag.contains("PicNormal"));
    EXPECT_FALSE(bag.contains("Tint"));
    EXPECT_FALSE(bag.contains("BorderSize"));
    EXPECT_FALSE(bag.contains("Settings"));
    // The cursor is written whatever it is: even the built-in hand, which is also what a missing one reads as.
    EXPECT_TRUE(bag.contains("MouseIcon"));

    auto text = PropertyBag::fromText(bag.toText());
    ASSERT_TRUE(text.ok()) << qPrintable(text.error());
    QWidget container;
    KelvoClick copy(&container);
    ASSERT_TRUE(copy.ReadProperties(*text));
    for (const PropertyInfo& info : ButtonProperties()) {
        if (IdOf(info) == Prop::MouseIcon) continue;  // compared below: the cursor round-trips by its image
        EXPECT_EQ(copy.property(IdOf(info)), h.button->property(IdOf(info))) << info.name;
    }
    EXPECT_EQ(copy.mouseIcon()->image().size(), h.button->mouseIcon()->image().size());
    // Saving what was read gives the same store, byte for byte.
    PropertyBag again;
    ASSERT_TRUE(copy.WriteProperties(again));
    EXPECT_EQ(again.toText(), bag.toText());
}

TEST(ButtonLifecycle, WrongTypeInTheStoreIsReported) {
    PropertyBag bag;
    bag.write("Caption", std::int32_t(5), std::nullopt);
    QWidget container;
    KelvoClick b(&container);
    const Status s = b.ReadProperties(bag);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().contains("Caption")) << qPrintable(s.error());
}

TEST(ButtonSizing, ResizeFollowsAndRedraws) {
    Hosted h;
    const int before = h.button->drawCount();
    h.button->resize(134, 50);
    EXPECT_EQ(h.button->faceSurface().width(), 134);
    EXPECT_EQ(h.button->maskImage().width(), 134);
    EXPECT_GT(h.button->drawCount(), before);
    EXPECT_EQ(h.button->lastDrawState(), ButtonStateNormal);

    ASSERT_TRUE(h.button->setAutoSize(true));  // the Aqua skin is 300 × 60 pixels
    EXPECT_EQ(h.button->size(), QSize(300, 60));
}

TEST(ButtonSizing, AutoSizeWithoutAPictureKeepsTheSize) {
    QWidget container;
    KelvoClick b(&container);
    ASSERT_TRUE(b.ReadProperties(PropertyBag()));
    ASSERT_TRUE(b.setButtonStyle(13));
    ASSERT_TRUE(b.setAutoSize(true));
    EXPECT_EQ(b.faceSurface().width(), b.width());
}

TEST(ButtonSizing, ASizeBeyondTheLargestIsRefusedSideBySide) {
    Hosted h;
    QImage wide(kMaxButtonExtent + 1, 10, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    ASSERT_TRUE(h.button->setPicNormal(Picture(wide)));
    ASSERT_TRUE(h.button->setCustomPic(true));
    ASSERT_TRUE(h.button->setAutoSize(true));
    EXPECT_EQ(h.button->size(), QSize(81, 10)) << "the width is refused, the height still follows";
    EXPECT_EQ(h.button->faceSurface().image().size(), QSize(81, 10));

    ASSERT_TRUE(h.button->setAutoSize(false));
    h.button->resize(kMaxButtonExtent + 5000, 40);  // a host cannot make it larger either
    EXPECT_EQ(h.button->size(), QSize(kMaxButtonExtent, 40));
    EXPECT_EQ(h.button->faceSurface().width(), kMaxButtonExtent);
    h.button->resize(40, kMaxButtonExtent + 5000);
    EXPECT_EQ(h.button->size(), QSize(40, kMaxButtonExtent));
    EXPECT_EQ(h.button->faceSurface().image().size(), QSize(40, kMaxButtonExtent));
}

TEST(ButtonRender, AFaceThatIsAllMaskColourShowsNothingAndTakesNoInput) {
    Hosted h;
    QImage black(30, 12, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(h.button->setPicNormal(Picture(black)));
    ASSERT_TRUE(h.button->setCustomPic(true));
    for (QPoint p : {QPoint(0, 0), QPoint(40, 16), QPoint(80, 32)}) {
        EXPECT_FALSE(h.button->mask().contains(p));
        const QPoint inContainer = h.button->mapTo(&h.container, p);
        EXPECT_EQ(h.container.childAt(inContainer), nullptr) << "the container takes the input at " << p.x() << ", " << p.y();
    }
    // Qt reads an empty mask as none at all; the shape must still hide the whole rectangle.
    EXPECT_FALSE(h.button->mask().isEmpty());
}

TEST(ButtonRender, AquaCornersAreSeeThrough) {
    Hosted h;
    EXPECT_FALSE(opaque(*h.button, 0, 0));
    EXPECT_FALSE(opaque(*h.button, 80, 32));
    EXPECT_TRUE(opaque(*h.button, 40, 16));
    EXPECT_FALSE(h.button->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(h.button->mask().contains(QPoint(40, 16)));
}

TEST(ButtonRender, GradientIsOpaqueUnlessRounded) {
    Hosted h;
    ASSERT_TRUE(h.button->setButtonStyle(13));
    for (QPoint p : {QPoint(0, 0), QPoint(80, 0), QPoint(0, 32), QPoint(80, 32), QPoint(40, 16)}) EXPECT_TRUE(opaque(*h.button, p.x(), p.y()));
    EXPECT_EQ(shown(*h.button, 0, 16), Rgb(255, 0, 0));  // column 0 is the first normal colour

    ASSERT_TRUE(h.button->setRoundBorder(true));  // an 11 × 11 corner ellipse at 81 × 33
    EXPECT_FALSE(opaque(*h.button, 0, 0));
    EXPECT_FALSE(opaque(*h.button, 1, 1));
    EXPECT_TRUE(opaque(*h.button, 5, 5));
    EXPECT_TRUE(opaque(*h.button, 40, 16));
    EXPECT_FALSE(opaque(*h.button, 40, 0));  // the outline is drawn in the mask colour
    EXPECT_TRUE(opaque(*h.button, 40, 1));
}

TEST(ButtonRender, Shaded3DBorderRings) {
    Hosted h;
    ASSERT_TRUE(h.button->setButtonStyle(13));
    ASSERT_TRUE(h.button->setBorderColor(Rgb(100, 100, 100)));
    ASSERT_TRUE(h.button->setBorderSize(3));
    ASSERT_TRUE(h.button->setBorderStyle(2));
    // Boxes at insets 3, 2, 1, 0 in grey 100, 90, 80, 70, each three pixels wide and centred on its
    // inset, the outer ones drawn last.
    const int expected[] = {70, 70, 80, 90, 100};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(shown(*h.button, x, 16), Rgb(expected[x], expected[x], expected[x])) << x;
    EXPECT_NE(shown(*h.button, 5, 16), Rgb(100, 100, 100));
}

TEST(ButtonRender, TranslucencyAtBothEnds) {
    Hosted h;
    h.button->move(20, 10);
    ASSERT_TRUE(h.button->setButtonStyle(13));
    const QImage plain = h.button->shownImage().copy();
    ASSERT_TRUE(h.button->setAlphaValue(0));
    ASSERT_TRUE(h.button->setAlpha(true));
    EXPECT_EQ(h.button->shownImage(), plain);
    ASSERT_TRUE(h.button->setAlphaValue(255));
    EXPECT_EQ(shown(*h.button, 40, 16), Rgb(10, 200, 30));  // only the container shows
}

TEST(ButtonRender, TintChangesTheSkinBeforeStretching) {
    Hosted h;
    const QImage plain = h.button->shownImage().copy();
    ASSERT_TRUE(h.button->setTintType(1));  // metal with a 155-grey tint keeps every pixel
    ASSERT_TRUE(h.button->setTintColor(Rgb(155, 155, 155)));
    ASSERT_TRUE(h.button->setTint(true));
    EXPECT_EQ(h.button->shownImage(), plain);
    ASSERT_TRUE(h.button->setTintColor(Rgb(255, 0, 0)));
    EXPECT_NE(h.button->shownImage(), plain);
    EXPECT_FALSE(opaque(*h.button, 0, 0));  // black corners stay black, so still see-through
}

TEST(ButtonRender, StatesPickTheirPictures) {
    Hosted h;
    ASSERT_TRUE(h.button->setFade(false));
    h.button->DrawButton(ButtonStateOver);
    EXPECT_EQ(h.button->currentPicture(), h.button->skinPictures()[1]);
    ASSERT_TRUE(h.button->setUpMotion(true));
    h.button->DrawButton(ButtonStateDown);
    EXPECT_FLOAT_EQ(h.button->upOffset(), 1.14f);
    h.button->DrawButton(ButtonStateOver);
    EXPECT_FLOAT_EQ(h.button->upOffset(), -1.14f);

    ASSERT_TRUE(h.button->setFade(true));
    h.button->DrawButton(ButtonStateDown);  // a new state fades in...
    EXPECT_TRUE(h.button->fadeRunning());
    h.button->DrawButton(ButtonStateDown);  // ...the same state again shows at once
    EXPECT_FALSE(h.button->fadeRunning());
}

TEST(ButtonRender, StyleSwitchReloadsSkins) {
    Hosted h;
    const auto aqua = h.button->skinPictures();
    ASSERT_TRUE(h.button->setButtonStyle(13));
    EXPECT_EQ(h.button->skinPictures(), aqua);  // the gradient loads nothing
    ASSERT_TRUE(h.button->setButtonStyle(4));
    EXPECT_EQ(h.button->skinPictures()[0]->width(), 100);  // Ice is 100 × 40
    for (int x = 0; x < 81; x += 10)
        for (int y = 0; y < 33; y += 4) EXPECT_TRUE(opaque(*h.button, x, y));
    ASSERT_TRUE(h.button->setButtonStyle(0));
    EXPECT_EQ(h.button->skinPictures()[0]->width(), 300);
}

// Buttons of one style show one decoded copy of each skin; the one that tints and stretches its
// skin does it in its own surfaces, and the other still shows the skin as it was.
TEST(ButtonRender, ButtonsOfAStyleShareTheirSkinsAndTintOnlyTheirOwnFace) {
    Hosted a, b;
    for (int state = 0; state < 3; ++state) {
        ASSERT_TRUE(a.button->skinPictures()[state] && b.button->skinPictures()[state]);
        const QImage& first = a.button->skinPictures()[state]->image();
        const QImage& second = b.button->skinPictures()[state]->image();
        EXPECT_EQ(first.cacheKey(), second.cacheKey()) << state;
        EXPECT_EQ(first.constBits(), second.constBits()) << state;
    }
    const QImage skin = b.button->skinPictures()[0]->image().copy();
    const QImage face = b.button->shownImage().copy();
    ASSERT_TRUE(a.button->setTintColor(Rgb(255, 0, 0)));
    ASSERT_TRUE(a.button->setTint(true));
    a.button->resize(200, 60);
    EXPECT_NE(a.button->shownImage().pixel(100, 30), face.pixel(40, 16));
    b.button->DrawButton(ButtonStateNormal);
    EXPECT_EQ(b.button->skinPictures()[0]->image(), skin);
    EXPECT_EQ(b.button->shownImage(), face);
    EXPECT_EQ(a.button->skinPictures()[0]->image().constBits(), b.button->skinPictures()[0]->image().constBits());
}

// A redraw that leaves the shape as it was builds no new one; whatever changes the shape gives the
// window the shape the face now has, as a fresh build from the mask would.
TEST(ButtonRender, TheShapeIsBuiltOnlyWhenItChanges) {
    const auto region = [](const KelvoClick& b) {
        return QRegion(QBitmap::fromImage(b.shapeMask().createMaskFromColor(0xFFFFFFFFu, Qt::MaskOutColor)));
    };
    {
        Hosted h;
        ASSERT_TRUE(h.button->setFade(false));
        ASSERT_TRUE(h.button->setEnableEffects(false));
        const int built = h.button->shapeCount();
        h.button->DrawButton(ButtonStateOver);
        h.button->DrawButton(ButtonStateDown);
        h.button->DrawButton(ButtonStateNormal);
        EXPECT_EQ(h.button->shapeCount(), built);
        EXPECT_EQ(h.button->mask(), region(*h.button));
    }
    const struct {
        const char* name;
        std::function<void(KelvoClick&)> change;
    } changes[] = {
        {"round border", [](KelvoClick& b) { ASSERT_TRUE(b.setRoundBorder(true)); }},
        {"mask colour", [](KelvoClick& b) { ASSERT_TRUE(b.setMaskColor(Rgb(255, 255, 255))); }},
        {"style", [](KelvoClick& b) { ASSERT_TRUE(b.setButtonStyle(4)); }},
        {"size", [](KelvoClick& b) { b.resize(120, 40); }},
        {"ratio 2 and back", [](KelvoClick& b) { b.setDrawRatio(2.0), b.setDrawRatio(1.0); }},
    };
    for (const auto& c : changes) {
        Hosted h;
        const QRegion before = h.button->mask();
        c.change(*h.button);
        h.button->DrawButton(ButtonStateNormal);
        EXPECT_EQ(h.button->mask(), region(*h.button)) << c.name;
        if (c.name != std::string_view("ratio 2 and back")) {
            EXPECT_NE(h.button->mask(), before) << c.name;
        }
    }
}

// A button composes its face once it is to be seen: a hidden one takes any number of sets without
// drawing, then shows (and reports) exactly the face a button drawing after each set would.
TEST(ButtonRender, AHiddenButtonDrawsOnceWhenShownWhatAnEagerOneShows) {
    const auto configure = [](KelvoClick& b) {
        ASSERT_TRUE(b.setButtonStyle(4));
        ASSERT_TRUE(b.setCaption(QStringLiteral("Deferred")));
        ASSERT_TRUE(b.setRoundBorder(true));
        ASSERT_TRUE(b.setTint(true));
        b.resize(120, 40);
    };
    Hosted eager;
    configure(*eager.button);

    QWidget container;
    container.setPalette(QPalette(QColor(10, 200, 30)));
    container.setAutoFillBackground(true);
    container.resize(300, 100);
    auto* hidden = new KelvoClick(&container);
    hidden->move(20, 20);
    configure(*hidden);
    EXPECT_EQ(hidden->drawCount(), 0);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    const int drawn = hidden->drawCount();
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(hidden->shownImage(), eager.button->shownImage());
    EXPECT_EQ(hidden->mask(), eager.button->mask());
    EXPECT_EQ(hidden->lastDrawState(), std::optional<int>(ButtonStateNormal));

    // Hidden again, a read of what a drawing leaves draws at once and only then.
    hidden->hide();
    ASSERT_TRUE(hidden->setCaption(QStringLiteral("Again")));
    ASSERT_TRUE(eager.button->setCaption(QStringLiteral("Again")));
    EXPECT_EQ(hidden->shownImage(), eager.button->shownImage());
    EXPECT_EQ(hidden->drawCount(), drawn + 1);
}

// A shaped face is painted over its container rather than cut out of it, so Qt does not carve
// every rounded sibling's mask out of what lies below; a rectangular one stays opaque.
TEST(ButtonRender, OnlyAnUnshapedButtonClaimsToBeOpaque) {
    Hosted h;
    ASSERT_FALSE(h.button->mask().isEmpty());
    EXPECT_FALSE(h.button->testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_TRUE(h.button->setButtonStyle(13));  // the gradient face: rectangular
    EXPECT_EQ(h.button->mask(), QRegion(h.button->rect()));
    EXPECT_TRUE(h.button->testAttribute(Qt::WA_OpaquePaintEvent));
}

// A still button lends its work surfaces to the next button's drawing. Whatever another button
// drew with them since, what it shows and reads back is what a button keeping its own shows: also
// when the next look has no picture and so shows what the last drawing left (a custom face without
// pictures draws over the skin before it), and with a mask that has see-through corners.
TEST(ButtonRender, ALentWorkSurfaceGivesBackWhatTheLastDrawingLeft) {
    for (const bool rounded : {false, true}) {
        Hosted a, other;
        ASSERT_TRUE(a.button->setRoundBorder(rounded));
        ASSERT_TRUE(a.button->setCaption("Lent"));
        const ButtonLook skin = LookOf(*a.button, ButtonStateNormal);
        ASSERT_TRUE(other.button->setButtonStyle(3));
        ASSERT_TRUE(other.button->setTintColor(0x3060C0));  // the other button draws on the pool's surfaces
        ASSERT_TRUE(a.button->setCustomPic(true));
        const ButtonLook custom = LookOf(*a.button, ButtonStateNormal);
        ASSERT_FALSE(custom.picture && !custom.picture->isEmpty());

        ButtonSurfaces kept;  // drawn in the same order by surfaces nobody lends
        kept.resize(skin.device);
        (void)DrawButtonFace(kept, skin, QImage());
        (void)DrawButtonFace(kept, custom, QImage());
        EXPECT_EQ(a.button->shownImage(), kept.face.image()) << rounded;
        EXPECT_EQ(a.button->faceSurface().image(), kept.pic.image()) << rounded;
        EXPECT_EQ(a.button->maskImage(), kept.picTemp.image()) << rounded;
    }
}

// The button at (20, 10) on its shown container, translucent at full alpha: its face shows
// nothing but what lies under it.
void ShowWhollyTranslucent(QWidget& container, KelvoClick& b) {
    container.resize(200, 100);
    container.show();
    ASSERT_TRUE(b.InitProperties());
    b.move(20, 10);
    ASSERT_TRUE(b.setAlphaValue(255));
    ASSERT_TRUE(b.setAlpha(true));
}

// A plain container is not rendered under a translucent face but taken as its colour; each of
// these must still show exactly what rendering the container gives.
TEST(ButtonRender, TranslucencyShowsWhatAPlainContainerDraws) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> setUp;
    };
    const auto palette = [](QWidget& w, QPalette::ColorRole role, const QBrush& brush) {
        QPalette p = w.palette();
        p.setBrush(role, brush);
        w.setPalette(p);
    };
    QLinearGradient gradient(0, 0, 200, 0);
    gradient.setColorAt(0, Qt::red), gradient.setColorAt(1, Qt::blue);
    const Case cases[] = {
        {"default palette", [](QWidget&) {}},
        {"own window colour", [&](QWidget& w) { palette(w, QPalette::Window, QColor(200, 40, 90)); }},
        {"another role, filled", [&](QWidget& w) {
             palette(w, QPalette::Base, QColor(10, 120, 30));
             w.setBackgroundRole(QPalette::Base);
             w.setAutoFillBackground(true);
         }},
        {"another role, not filled", [&](QWidget& w) {
             palette(w, QPalette::Base, QColor(10, 120, 30));
             w.setBackgroundRole(QPalette::Base);
         }},
        {"gradient window", [&](QWidget& w) { palette(w, QPalette::Window, QBrush(gradient)); }},
        {"translucent window", [&](QWidget& w) { palette(w, QPalette::Window, QColor(200, 40, 90, 100)); }},
        {"style sheet", [](QWidget& w) { w.setStyleSheet(QStringLiteral("background: #345678;")); }},
    };
    for (const Case& c : cases) {
        QWidget container;
        c.setUp(container);
        KelvoClick b(&container);
        ShowWhollyTranslucent(container, b);
        QImage expected(b.size(), QImage::Format_RGB32);
        expected.fill(container.palette().color(container.backgroundRole()));
        {
            QPainter p(&expected);
            container.render(&p, QPoint(), QRegion(b.geometry()), QWidget::DrawWindowBackground);
        }
        for (const QPoint at : {QPoint(2, 2), QPoint(b.width() / 2, b.height() / 2), QPoint(b.width() - 3, b.height() - 3)})
            EXPECT_EQ(shown(b, at.x(), at.y()), FromQRgb(expected.pixel(at))) << c.name << " at " << at.x() << "," << at.y();
    }
}

TEST(ButtonRender, TranslucencyShowsTheContainerUnderTheControl) {
    // A container whose every pixel says where it is.
    struct Painted : QWidget {
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            for (int y = 0; y < height(); ++y)
                for (int x = 0; x < width(); ++x) p.fillRect(x, y, 1, 1, QColor(x, y, 7));
        }
    } container;
    KelvoClick b(&container);
    ShowWhollyTranslucent(container, b);
    EXPECT_EQ(shown(b, 0, 0), Rgb(20, 10, 7));
    EXPECT_EQ(shown(b, 40, 16), Rgb(60, 26, 7));
}
