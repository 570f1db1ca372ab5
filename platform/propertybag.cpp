/*
 * Keeps properties as an ordered list of key and value pairs, reads them back with coercion
 * between Boolean, integer and real, and turns the list into a line-per-entry text form and back.
 * Writes drop any value equal to the caller's default, so a bag holds only what differs. toText
 * quotes keys where needed and formats each value; fromText splits the text into lines, runs a
 * LineParser over each (key, '=', value, end) and refuses a key seen before. loadFile caps the
 * bytes, refuses anything that is not strict UTF-8, then parses; saveFile writes the text as UTF-8
 * through ReplaceFile.
 */
#include "propertybag.h"

#include "color.h"
#include "wholefile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace kelvo {

namespace {

// Stores are small; anything larger than this is not one, and reading it whole would only
// waste memory before the parse fails.
constexpr qint64 kMaxStoreBytes = 16LL * 1024 * 1024;

// Boolean True converts to the integer -1 (all bits set), as stored designs expect when a
// Boolean value is read back as a number.
constexpr std::int32_t kTrueAsInteger = -1;

// Maps the variant's alternative index to a phrase for messages; every index past 4 is called a
// picture.
QString TypeName(const PropertyValue& value) {
    switch (value.index()) {
    case 0: return QStringLiteral("a Boolean");
    case 1: return QStringLiteral("an integer");
    case 2: return QStringLiteral("a real number");
    case 3: return QStringLiteral("a string");
    case 4: return QStringLiteral("a font");
    default: return QStringLiteral("a picture");
    }
}

// For example, key "Caption" holding a font read as an integer gives: property "Caption" holds a
// font, not an integer.
Error TypeMismatch(const QString& key, const PropertyValue& stored, const QString& wanted) {
    return fail(QStringLiteral("property \"%1\" holds %2, not %3").arg(key, TypeName(stored), wanted));
}

// ---- Writing the text form -------------------------------------------------------------------

QString QuoteString(const QString& text) {
    // Only these five characters are escaped, and they are exactly the escapes LineParser::quoted
    // accepts, so the output always reads back. For example, a"b becomes "a\"b". Other control
    // characters pass through unchanged.
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

// The shortest digits that read back as the same number, so a stored value survives any
// number of save and load cycles bit for bit; a point is added to whole numbers so the reader
// can tell a real number from an integer.
QString FormatDouble(double value) {
    // The reader accepts NaN, Inf and -Inf (and +Inf) as words, so these survive a round trip.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    char buffer[64];
    // to_chars without a format gives the shortest round-trip form. 8.25 stays "8.25", 12.0 gives
    // "12" and becomes "12.0", and 1e+20 already holds an 'e', which the reader also takes as a
    // real number.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E')) text += QStringLiteral(".0");
    return text;
}

QString FormatFont(const FontValue& font) {
    // For example Font("MS Sans Serif", 8.25, Bold). The size always goes through FormatDouble, so
    // it is written as a real number, though the reader also takes an integer.
    QString text = QStringLiteral("Font(%1, %2").arg(QuoteString(font.name), FormatDouble(font.size));
    if (font.bold) text += QStringLiteral(", Bold");
    if (font.italic) text += QStringLiteral(", Italic");
    if (font.underline) text += QStringLiteral(", Underline");
    if (font.strikeout) text += QStringLiteral(", Strikeout");
    return text + u')';
}

QString KindName(Picture::Kind kind) {
    switch (kind) {
    case Picture::Kind::Icon: return QStringLiteral("Icon");
    case Picture::Kind::Cursor: return QStringLiteral("Cursor");
    default: return QStringLiteral("Bitmap");
    }
}

// PNG keeps the pixels losslessly, and picture() rebuilds through the Picture constructor, which
// fixes the pixel format again for the kind. The hot spot is written for every kind.
QString FormatPicture(const Picture& picture) {
    if (picture.isEmpty()) return QStringLiteral("Picture()");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.image().save(&buffer, "PNG");
    return QStringLiteral("Picture(%1, %2, %3, \"%4\")")
        .arg(KindName(picture.kind()))
        .arg(picture.hotSpot().x())
        .arg(picture.hotSpot().y())
        .arg(QString::fromLatin1(png.toBase64()));
}

// Integers are written without a point and real numbers always with one or an exponent, which is
// how number() tells them apart on reading.
QString FormatValue(const PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, std::int32_t>) return QString::number(v);
            else if constexpr (std::is_same_v<T, double>) return FormatDouble(v);
            else if constexpr (std::is_same_v<T, QString>) return QuoteString(v);
            else if constexpr (std::is_same_v<T, FontValue>) return FormatFont(v);
            else return FormatPicture(v);
        },
        value);
}

// A key is written bare when reading it back bare gives the same key; any other key (one with
// an '=', a line break, surrounding blanks, or a leading '#', quote or byte-order mark) is
// written quoted.
bool KeyNeedsQuotes(const QString& key) {
    // An empty key is quoted as "", which key() reads back as the empty key. A bare "#x" would
    // read as a comment and a bare leading blank would be trimmed away.
    if (key.isEmpty() || key.front().isSpace() || key.back().isSpace()) return true;
    if (key.front() == u'#' || key.front() == u'"' || key.front() == QChar(0xFEFF)) return true;
    for (const QChar c : key) {
        if (c == u'=' || c == u'\n' || c == u'\r') return true;
    }
    return false;
}

// ---- Reading the text form -------------------------------------------------------------------

// Parses one line. Every failure carries a message without the line number; the caller adds it.
class LineParser {
public:
    // Holds a view into the caller's line, which must outlive the parser; pos_ only moves forward
    // except where number() backs off.
    explicit LineParser(QStringView line) : s_(line) {}

    // Skips blanks as a side effect. A '#' starts a comment only where a token would begin, never
    // inside a quoted string.
    bool atEndOrComment() {
        skipBlanks();
        return pos_ >= s_.size() || s_[pos_] == u'#';
    }

    // A quoted key leaves pos_ just after its closing quote. A bare key runs to the first '=' and
    // is trimmed, so inner blanks stay: "Back Color = 1" gives "Back Color". pos_ is left on the
    // '=' so equals() consumes it.
    Result<QString> key() {
        skipBlanks();
        if (peek() == u'"') return quoted();
        const qsizetype equals = s_.indexOf(u'=', pos_);
        if (equals < 0) return fail(QStringLiteral("expected \"Key = value\""));
        const QString name = s_.mid(pos_, equals - pos_).trimmed().toString();
        if (name.isEmpty()) return fail(QStringLiteral("missing key before '='"));
        pos_ = equals;
        return name;
    }

    Status equals() {
        skipBlanks();
        if (peek() != u'=') return fail(QStringLiteral("expected '=' after the key"));
        ++pos_;
        return ok();
    }

    // Chooses by the first character: a quote gives a string, a digit, sign or point gives a
    // number (with +Inf and -Inf tried first), and anything else is read as a word. True and False
    // match in any case; Inf, NaN, Font and Picture must match exactly, so "inf" is an unknown
    // value and "-NaN" an unknown token.
    Result<PropertyValue> value() {
        if (atEndOrComment()) return fail(QStringLiteral("missing value after '='"));
        const QChar c = peek();
        if (c == u'"') {
            auto text = quoted();
            if (!text) return Error{text.error()};
            return PropertyValue(std::move(text).value());
        }
        if (c.isDigit() || c == u'+' || c == u'-' || c == u'.') {
            if (matchWord(QStringLiteral("+Inf"))) {
                return PropertyValue(std::numeric_limits<double>::infinity());
            }
            if (matchWord(QStringLiteral("-Inf"))) return PropertyValue(-std::numeric_limits<double>::infinity());
            return number();
        }
        const QString word = identifier();
        if (word.isEmpty()) return unknownToken();
        if (word.compare(u"True", Qt::CaseInsensitive) == 0) return PropertyValue(true);
        if (word.compare(u"False", Qt::CaseInsensitive) == 0) return PropertyValue(false);
        if (word == u"Inf") return PropertyValue(std::numeric_limits<double>::infinity());
        if (word == u"NaN") return PropertyValue(std::numeric_limits<double>::quiet_NaN());
        if (word == u"Font") return font();
        if (word == u"Picture") return picture();
        return fail(QStringLiteral("unknown value \"%1\"").arg(word));
    }

    // Shows at most 20 characters of the leftover text in the message.
    Status end() {
        if (atEndOrComment()) return ok();
        return fail(QStringLiteral("unexpected text after the value: \"%1\"").arg(s_.mid(pos_, 20).toString()));
    }

private:
    QChar peek() const { return pos_ < s_.size() ? s_[pos_] : QChar(); }

    void skipBlanks() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }

    // Blanks, ',', ')' and '#' end a token, so "12#note" reads 12 followed by a comment, while
    // "12abc" is refused.
    bool atTokenEnd(qsizetype at) const {
        if (at >= s_.size()) return true;
        const QChar c = s_[at];
        return c.isSpace() || c == u',' || c == u')' || c == u'#';
    }

    // Matches only a whole token: "+Infinity" does not match "+Inf" because a letter follows.
    bool matchWord(const QString& word) {
        if (!s_.mid(pos_).startsWith(word) || !atTokenEnd(pos_ + word.size())) return false;
        pos_ += word.size();
        return true;
    }

    // Returns an empty string when the current character is not a letter, digit or underscore;
    // value() reports that as an unknown token.
    QString identifier() {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'_')) ++pos_;
        return s_.mid(start, pos_ - start).toString();
    }

    Error unknownToken() const {
        const qsizetype end = std::min(s_.size(), pos_ + 20);
        return fail(QStringLiteral("unknown token \"%1\"").arg(s_.mid(pos_, end - pos_).toString()));
    }

    // Expects pos_ on the opening quote and skips it unchecked. Lines are already split at line
    // breaks, so a string can span lines only through \n and \r escapes; a backslash at the end of
    // the line ends as "unterminated string".
    Result<QString> quoted() {
        ++pos_;
        QString out;
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_++];
            if (c == u'"') return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) break;
            const QChar e = s_[pos_++];
            switch (e.unicode()) {
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            default: return fail(QStringLiteral("unknown escape \"\\%1\" in a string").arg(e));
            }
        }
        return fail(QStringLiteral("unterminated string"));
    }

    // Collects ASCII digits into a std::string for from_chars, dropping a leading '+'; the check
    // below 128 keeps out digits from other scripts that isDigit would accept. A point or an
    // exponent makes the value real. "-12" gives the integer -12, "1.5e3" the real number 1500,
    // and ".5" a real number.
    Result<PropertyValue> number() {
        const qsizetype start = pos_;
        std::string digits;
        bool real = false;
        if (peek() == u'+' || peek() == u'-') {
            if (peek() == u'-') digits += '-';
            ++pos_;
        }
        qsizetype mantissaDigits = 0;
        while (peek().isDigit() && peek().unicode() < 128) digits += char(s_[pos_++].unicode()), ++mantissaDigits;
        if (peek() == u'.') {
            real = true;
            digits += '.';
            ++pos_;
            while (peek().isDigit() && peek().unicode() < 128) digits += char(s_[pos_++].unicode()), ++mantissaDigits;
        }
        // An exponent counts only after at least one mantissa digit, and an 'e' without exponent
        // digits ("1e") makes the whole token invalid.
        if (mantissaDigits > 0 && (peek() == u'e' || peek() == u'E')) {
            real = true;
            digits += 'e';
            ++pos_;
            if (peek() == u'+' || peek() == u'-') digits += char(s_[pos_++].unicode());
            qsizetype exponentDigits = 0;
            while (peek().isDigit() && peek().unicode() < 128) digits += char(s_[pos_++].unicode()), ++exponentDigits;
            if (exponentDigits == 0) mantissaDigits = 0;
        }
        // Resets pos_ so the error message quotes the token from its first character.
        if (mantissaDigits == 0 || !atTokenEnd(pos_)) {
            pos_ = start;
            return unknownToken();
        }
        const char* first = digits.data();
        const char* last = digits.data() + digits.size();
        if (real) {
            double value = 0;
            const auto [ptr, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || ptr != last) {
                return fail(QStringLiteral("real number %1 is out of range").arg(QString::fromStdString(digits)));
            }
            return PropertyValue(value);
        }
        std::int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // Integers must fit in 32 bits: "2147483648" fails here rather than turning into a real
        // number.
        if (ec != std::errc() || ptr != last) {
            return fail(QStringLiteral("integer %1 is out of the 32-bit range").arg(QString::fromStdString(digits)));
        }
        return PropertyValue(value);
    }

    // Skips blanks first, then requires exactly c; `what` becomes the text of the message.
    Status expect(char16_t c, const char* what) {
        skipBlanks();
        if (peek() != QChar(c)) return fail(QStringLiteral("expected %1").arg(QLatin1String(what)));
        ++pos_;
        return ok();
    }

    // Reads "Font(name, size, flags...)" after the word Font.
    Result<PropertyValue> font() {
        // Accepts, for example, Font("Arial", 10, Bold, Italic). Styles must match in case, a
        // repeated style is accepted, and a missing style after a ',' is reported as the unknown
        // style "".
        if (auto s = expect(u'(', "'(' after Font"); !s) return Error{s.error()};
        skipBlanks();
        if (peek() != u'"') return fail(QStringLiteral("expected the font name as a string"));
        auto name = quoted();
        if (!name) return Error{name.error()};
        if (auto s = expect(u',', "',' after the font name"); !s) return Error{s.error()};
        skipBlanks();
        auto size = number();
        // Any error from number() is replaced by this single message.
        if (!size) return fail(QStringLiteral("expected the font size as a number"));
        FontValue font;
        font.name = std::move(name).value();
        const PropertyValue& sizeValue = size.value();
        // Index 1 is the int32_t alternative; an integer size such as 10 becomes 10.0.
        font.size = sizeValue.index() == 1 ? double(std::get<std::int32_t>(sizeValue)) : std::get<double>(sizeValue);
        while (true) {
            skipBlanks();
            if (peek() == u')') {
                ++pos_;
                return PropertyValue(std::move(font));
            }
            if (auto s = expect(u',', "',' or ')' in a font"); !s) return Error{s.error()};
            skipBlanks();
            const QString flag = identifier();
            if (flag == u"Bold") font.bold = true;
            else if (flag == u"Italic") font.italic = true;
            else if (flag == u"Underline") font.underline = true;
            else if (flag == u"Strikeout") font.strikeout = true;
            else return fail(QStringLiteral("unknown font style \"%1\"").arg(flag));
        }
    }

    Result<int> integerArgument(const char* what) {
        skipBlanks();
        auto value = number();
        // A real number such as 3.0 is refused, since only the integer alternative is accepted.
        if (!value || value->index() != 1) return fail(QStringLiteral("expected %1 as an integer").arg(QLatin1String(what)));
        return int(std::get<std::int32_t>(value.value()));
    }

    // Reads "Picture()" or "Picture(kind, x, y, "base64 PNG")" after the word Picture.
    Result<PropertyValue> picture() {
        if (auto s = expect(u'(', "'(' after Picture"); !s) return Error{s.error()};
        skipBlanks();
        if (peek() == u')') {
            ++pos_;
            return PropertyValue(Picture());
        }
        const QString kindName = identifier();
        Picture::Kind kind;
        if (kindName == u"Bitmap") kind = Picture::Kind::Bitmap;
        else if (kindName == u"Icon") kind = Picture::Kind::Icon;
        else if (kindName == u"Cursor") kind = Picture::Kind::Cursor;
        else return fail(QStringLiteral("unknown picture kind \"%1\"").arg(kindName));
        if (auto s = expect(u',', "',' after the picture kind"); !s) return Error{s.error()};
        auto x = integerArgument("the hot spot x");
        if (!x) return Error{x.error()};
        if (auto s = expect(u',', "',' after the hot spot x"); !s) return Error{s.error()};
        auto y = integerArgument("the hot spot y");
        if (!y) return Error{y.error()};
        if (auto s = expect(u',', "',' after the hot spot y"); !s) return Error{s.error()};
        skipBlanks();
        if (peek() != u'"') return fail(QStringLiteral("expected the picture data as a string"));
        auto data = quoted();
        if (!data) return Error{data.error()};
        if (auto s = expect(u')', "')' after the picture data"); !s) return Error{s.error()};
        // toLatin1 turns characters outside Latin-1 into '?', which the aborting decoder then
        // refuses like any other character that is not base64.
        const auto decoded = QByteArray::fromBase64Encoding(data->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return fail(QStringLiteral("picture data is not valid base64"));
        QBuffer buffer;
        buffer.setData(*decoded);
        buffer.open(QIODevice::ReadOnly);
        // The format is fixed to PNG, with sniffing off, so data in any other image format is
        // refused even if Qt could decode it; auto-transform is off so orientation metadata cannot
        // rotate the pixels.
        QImageReader reader(&buffer, "png");
        reader.setDecideFormatFromContent(false);
        reader.setAutoTransform(false);
        const QImage image = reader.read();
        if (image.isNull()) return fail(QStringLiteral("picture data is not a valid PNG image"));
        return PropertyValue(Picture(image, kind, QPoint(*x, *y)));
    }

    QStringView s_;
    qsizetype pos_ = 0;
};

// The position of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or -1.
qsizetype FirstInvalidUtf8(const QByteArray& bytes) {
    // Follows the UTF-8 rules: C0, C1 and F5 to FF never lead a sequence; E0 and F0 narrow the
    // second byte to refuse overlong forms; ED and F4 cap it to refuse surrogates and code points
    // past U+10FFFF. The position returned is that of the sequence's lead byte. For example,
    // Latin-1 bytes E9 78 stop at E9, because 78 is not a continuation byte.
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned lower = 0x80, upper = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c == 0xE0) extra = 2, lower = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) extra = 2;
        else if (c == 0xED) extra = 2, upper = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) extra = 2;
        else if (c == 0xF0) extra = 3, lower = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) extra = 3;
        else if (c == 0xF4) extra = 3, upper = 0x8F;
        else return i;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n) return i;
            const unsigned char d = bytes[i + k];
            const unsigned lo = k == 1 ? lower : 0x80, hi = k == 1 ? upper : 0xBF;
            if (d < lo || d > hi) return i;
        }
        i += extra + 1;
    }
    return -1;
}

// A linear scan with exact, case-sensitive comparison, so "Caption" and "caption" are different
// keys.
qsizetype FindIndex(const std::vector<std::pair<QString, PropertyValue>>& entries, const QString& key) {
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
        if (entries[i].first == key) return i;
    }
    return -1;
}

}  // namespace

// A missing key gives the default. Integers and reals are true when non-zero, so a NaN reads as
// true; strings, fonts and pictures are refused.
Result<bool> PropertyBag::readBool(const QString& key, bool defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    if (auto b = std::get_if<bool>(v)) return *b;
    if (auto i = std::get_if<std::int32_t>(v)) return *i != 0;
    if (auto d = std::get_if<double>(v)) return *d != 0.0;
    return TypeMismatch(key, *v, QStringLiteral("a Boolean"));
}

// A real number is rounded with RoundEven before the cast, and True reads as -1.
Result<std::int32_t> PropertyBag::readInt(const QString& key, std::int32_t defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    if (auto i = std::get_if<std::int32_t>(v)) return *i;
    if (auto b = std::get_if<bool>(v)) return *b ? kTrueAsInteger : 0;
    if (auto d = std::get_if<double>(v)) return std::int32_t(RoundEven(*d));
    return TypeMismatch(key, *v, QStringLiteral("an integer"));
}

// True reads as -1.0, matching readInt.
Result<double> PropertyBag::readDouble(const QString& key, double defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    if (auto d = std::get_if<double>(v)) return *d;
    if (auto i = std::get_if<std::int32_t>(v)) return double(*i);
    if (auto b = std::get_if<bool>(v)) return *b ? double(kTrueAsInteger) : 0.0;
    return TypeMismatch(key, *v, QStringLiteral("a real number"));
}

// No coercion: a number stored under the key is a type mismatch, never text.
Result<QString> PropertyBag::readString(const QString& key, const QString& defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    if (auto s = std::get_if<QString>(v)) return *s;
    return TypeMismatch(key, *v, QStringLiteral("a string"));
}

Result<FontValue> PropertyBag::readFont(const QString& key, const FontValue& defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    if (auto f = std::get_if<FontValue>(v)) return *f;
    return TypeMismatch(key, *v, QStringLiteral("a font"));
}

// A stored picture, the empty one included, is returned as present; only a missing key falls back
// to the default, which may itself be absent.
Result<OptionalPicture> PropertyBag::readPicture(const QString& key, const OptionalPicture& defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    if (auto p = std::get_if<Picture>(v)) return OptionalPicture(*p);
    return TypeMismatch(key, *v, QStringLiteral("a picture"));
}

void PropertyBag::write(const QString& key, const PropertyValue& value, const std::optional<PropertyValue>& defaultValue) {
    const qsizetype at = FindIndex(entries_, key);
    // Variant equality needs the same alternative, so the integer 1 against a default of 1.0 is
    // stored, and a NaN never equals its default and is always stored.
    if (defaultValue && value == *defaultValue) {
        if (at >= 0) entries_.erase(entries_.begin() + at);
        return;
    }
    // An existing key keeps its place in the order, and a new key goes last.
    if (at >= 0) entries_[at].second = value;
    else entries_.emplace_back(key, value);
}

void PropertyBag::writePicture(const QString& key, const OptionalPicture& value, const OptionalPicture& defaultValue) {
    // The store cannot hold "no picture", so an absent one is recorded by holding nothing,
    // which reads back as the default.
    if (!value) {
        const qsizetype at = FindIndex(entries_, key);
        if (at >= 0) entries_.erase(entries_.begin() + at);
        return;
    }
    // A present picture, the empty one included, is written like any other value against the
    // converted default.
    write(key, *value, defaultValue ? std::optional<PropertyValue>(*defaultValue) : std::nullopt);
}

bool PropertyBag::contains(const QString& key) const { return FindIndex(entries_, key) >= 0; }

// Keys come in entry order, which is the order toText writes and fromText reads.
QStringList PropertyBag::keys() const {
    QStringList list;
    list.reserve(qsizetype(entries_.size()));
    for (const auto& entry : entries_) list.append(entry.first);
    return list;
}

const PropertyValue* PropertyBag::find(const QString& key) const {
    const qsizetype at = FindIndex(entries_, key);
    return at >= 0 ? &entries_[at].second : nullptr;
}

// One "key = value" line per entry, in entry order; an empty bag gives empty text.
QString PropertyBag::toText() const {
    QString text;
    for (const auto& [key, value] : entries_) {
        text += KeyNeedsQuotes(key) ? QuoteString(key) : key;
        text += QStringLiteral(" = ");
        text += FormatValue(value);
        text += u'\n';
    }
    return text;
}

Result<PropertyBag> PropertyBag::fromText(const QString& text) {
    PropertyBag bag;
    QStringView rest(text);
    // Only one byte-order mark, at the very start, is dropped; one starting a later line stays
    // part of that line.
    if (rest.startsWith(QChar(0xFEFF))) rest = rest.mid(1);
    int lineNumber = 0;
    // A store read from a file may hold many keys; looking each new one up in a hash keeps the
    // duplicate check from growing with the square of the file.
    QHash<QString, int> firstLines;
    while (!rest.isEmpty()) {
        ++lineNumber;
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != u'\n' && rest[end] != u'\r') ++end;
        const QStringView line = rest.left(end);
        qsizetype next = end;
        if (next < rest.size()) next += (rest[next] == u'\r' && next + 1 < rest.size() && rest[next + 1] == u'\n') ? 2 : 1;
        rest = rest.mid(next);

        const auto lineError = [lineNumber](const QString& message) {
            return fail(QStringLiteral("line %1: %2").arg(lineNumber).arg(message));
        };
        LineParser parser(line);
        // Blank and comment lines are skipped but still counted, so later line numbers match the
        // file.
        if (parser.atEndOrComment()) continue;
        auto key = parser.key();
        if (!key) return lineError(key.error());
        if (auto s = parser.equals(); !s) return lineError(s.error());
        auto value = parser.value();
        if (!value) return lineError(value.error());
        if (auto s = parser.end(); !s) return lineError(s.error());
        // Checked only after the whole line parses, so a syntax error on a duplicate line is
        // reported first. Quoted and bare spellings of the same key collide.
        if (const auto earlier = firstLines.constFind(*key); earlier != firstLines.cend()) {
            return lineError(QStringLiteral("duplicate key \"%1\" (first on line %2)").arg(*key).arg(*earlier));
        }
        firstLines.insert(*key, lineNumber);
        // Entries keep file order; no default is applied here, so the bag holds exactly what the
        // text says.
        bag.entries_.emplace_back(std::move(key).value(), std::move(value).value());
    }
    return bag;
}

Status PropertyBag::saveFile(const QString& fileName) const {
    // A crash or a full disk leaves the previous store whole rather than a half-written one.
    return ReplaceFile(fileName, toText().toUtf8());
}

Result<PropertyBag> PropertyBag::loadFile(const QString& fileName) {
    const auto read = ReadFileAtMost(fileName, kMaxStoreBytes);
    if (!read) return fail(QStringLiteral("cannot open %1: %2").arg(fileName, read.error()));
    const QByteArray& bytes = *read;
    // Text in another encoding is refused rather than read with replacement characters, which
    // would silently change every accented letter in it on the next save.
    if (const qsizetype bad = FirstInvalidUtf8(bytes); bad >= 0) {
        // Counts line breaks with the same rule as fromText, so the line agrees with what a parse
        // error would report. The byte given is a zero-based offset into the file.
        qsizetype line = 1;
        for (qsizetype i = 0; i < bad; ++i) {
            if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n')) ++line;
        }
        return fail(QStringLiteral("%1: line %2: not UTF-8 text (byte %3)").arg(fileName).arg(line).arg(bad));
    }
    auto bag = fromText(QString::fromUtf8(bytes));
    if (!bag) return fail(QStringLiteral("%1: %2").arg(fileName, bag.error()));
    return bag;
}

}  // namespace kelvo
