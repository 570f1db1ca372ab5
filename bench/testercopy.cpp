/*
 * Turns a Recipe into JSON and back, and builds from it a window of standard Qt widgets.
 * RecipeToJson writes each child as an object holding its kind number, its geometry as [x, y,
 * width, height], its text, items, flags, style sheet and font string. RecipeFromJson reads the
 * same keys back, and gives nullopt when the document is not a JSON object or a font string does
 * not parse. MakeCopyWindow then creates one widget per child, in recipe order, all parented to
 * the window so that destroying the window destroys them too.
 */
#include "testercopy.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvo::bench {

namespace {

QJsonArray RectToJson(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
// A missing or short array reads as zeros, since an out-of-range at() yields an undefined value
// whose toInt() is 0; an absent "geometry" gives the empty rect at 0,0.
QRect RectFromJson(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    return {a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt()};
}

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage picture) : picture_(std::move(picture)) {}

protected:
    // The picture is drawn at its own size from the top left and is not scaled to the window.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

}  // namespace

QByteArray RecipeToJson(const Recipe& recipe) {
    QJsonArray children;
    // A child with no font of its own is written with an empty font string, which RecipeFromJson
    // reads as "take the window's font".
    for (const Standard& s : recipe.children)
        children.append(QJsonObject{{"kind", int(s.kind)},
                                    {"geometry", RectToJson(s.geometry)},
                                    {"text", s.text},
                                    {"items", QJsonArray::fromStringList(s.items)},
                                    {"editable", s.editable},
                                    {"styleSheet", s.styleSheet},
                                    {"font", s.font ? s.font->toString() : QString()},
                                    {"scrollBarAlwaysOn", s.scrollBarAlwaysOn}});
    // The size travels as a rect at the origin so that it shares the rect format; for example,
    // 640×480 is written as [0, 0, 640, 480].
    const QJsonObject root{{"font", recipe.font.toString()},
                           {"size", RectToJson(QRect(QPoint(), recipe.size))},
                           {"testerWidgets", recipe.testerWidgets},
                           {"children", children}};
    return QJsonDocument(root).toJson();
}

std::optional<Recipe> RecipeFromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    Recipe recipe;
    // The window's font is required: if QFont::fromString rejects the string, the whole recipe is
    // refused.
    if (!recipe.font.fromString(root.value("font").toString())) return std::nullopt;
    recipe.size = RectFromJson(root.value("size")).size();
    recipe.testerWidgets = root.value("testerWidgets").toInt();
    for (const QJsonValue& value : root.value("children").toArray()) {
        const QJsonObject o = value.toObject();
        Standard s;
        s.kind = Standard::Kind(o.value("kind").toInt());
        s.geometry = RectFromJson(o.value("geometry"));
        s.text = o.value("text").toString();
        // Items are appended in their stored order, which becomes the combo's item order.
        for (const QJsonValue& item : o.value("items").toArray()) s.items << item.toString();
        s.editable = o.value("editable").toBool();
        s.styleSheet = o.value("styleSheet").toString();
        // An empty string leaves the optional unset. Otherwise the font is emplaced and then
        // parsed, and one bad child font rejects the whole recipe.
        if (const QString font = o.value("font").toString(); !font.isEmpty()) {
            if (!s.font.emplace().fromString(font)) return std::nullopt;
        }
        s.scrollBarAlwaysOn = o.value("scrollBarAlwaysOn").toBool();
        recipe.children.push_back(std::move(s));
    }
    return recipe;
}

std::unique_ptr<QWidget> MakeCopyWindow(const Recipe& recipe, const QImage& background, const QString& iconFile) {
    auto window = std::make_unique<PictureWindow>(background);
    window->setWindowIcon(QIcon(iconFile));
    window->setFont(recipe.font);
    window->resize(recipe.size);
    // Each widget is parented to the window as soon as it is created, so the unique_ptr returned
    // to the caller owns all of them.
    for (const Standard& s : recipe.children) {
        QWidget* w = nullptr;
        switch (s.kind) {
        case Standard::Label: w = new QLabel(s.text, window.get()); break;
        case Standard::LineEdit: w = new QLineEdit(s.text, window.get()); break;
        case Standard::Combo: {
            auto* combo = new QComboBox(window.get());
            combo->setEditable(s.editable);
            combo->addItems(s.items);
            w = combo;
            break;
        }
        case Standard::Button: w = new QPushButton(s.text, window.get()); break;
        case Standard::Radio: w = new QRadioButton(s.text, window.get()); break;
        case Standard::PlainText: {
            auto* text = new QPlainTextEdit(window.get());
            if (s.scrollBarAlwaysOn) text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w = text;
            break;
        }
        case Standard::Picker: w = StandardPickerHandle(window.get()); break;
        }
        if (s.font) w->setFont(*s.font);
        if (!s.styleSheet.isEmpty()) w->setStyleSheet(s.styleSheet);
        // Geometry is set last, which moves a picker from the 0,0 place that StandardPickerHandle
        // gives it to its place in the recipe.
        w->setGeometry(s.geometry);
    }
    return window;
}

// The picker, its panel and the handle are nested, each 21×20 at its parent's origin, so the three
// overlap exactly; the caller moves the outer widget.
QWidget* StandardPickerHandle(QWidget* parent) {
    auto* picker = new QWidget(parent);
    picker->setGeometry(0, 0, 21, 20);
    auto* panel = new QFrame(picker);
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, 0, 21, 20);
    auto* handle = new QLabel(QStringLiteral("+"), panel);
    handle->setFrameShape(QFrame::Box);
    handle->setAlignment(Qt::AlignCenter);
    handle->setGeometry(0, 0, 21, 20);
    return picker;
}

}  // namespace kelvo::bench
