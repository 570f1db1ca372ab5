#include "properties.h"

#include <QByteArray>

namespace kelvo {

const std::array<PropertyInfo, kPropertyCount>& ButtonProperties() {
    using namespace members;
    using std::int32_t;
    static const std::array<PropertyInfo, kPropertyCount> table{{
#define KELVO_ROW(id, getter, setter, kind, key, first, storeDefault, firstSpecial, defaultSpecial, lo, hi, flags, list) \
    {Prop::id, #id, key, Kind::kind, Value(KindTraits<Kind::kind>::type(first)),                                            \
     Value(KindTraits<Kind::kind>::type(storeDefault)), Special::firstSpecial, Special::defaultSpecial, lo, hi, flags, list},
        KELVO_BUTTON_PROPERTIES(KELVO_ROW)
#undef KELVO_ROW
    }};
    return table;
}

const PropertyInfo* FindProperty(std::string_view name) {
    const QByteArray wanted = QByteArray(name.data(), qsizetype(name.size())).toLower();
    for (const PropertyInfo& info : ButtonProperties()) {
        if (QByteArray(info.name.data(), qsizetype(info.name.size())).toLower() == wanted ||
            QByteArray(info.key.data(), qsizetype(info.key.size())).toLower() == wanted)
            return &info;
    }
    return nullptr;
}

}  // namespace kelvo
