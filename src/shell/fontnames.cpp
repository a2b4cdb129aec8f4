#include "shell/fontnames.h"

namespace m6 {

QString font_family(const QString& designFace) {
    // The IPA Gothic faces draw zero with a slash, so a score of 100 would
    // read "1ØØ"; the UD Gothic faces have a plain zero and the same fixed
    // and proportional widths.
    if (designFace == kGothic)
        return QStringLiteral("BIZ UDGothic");
    if (designFace == kPGothic)
        return QStringLiteral("BIZ UDPGothic");
    if (designFace == kMincho)
        return QStringLiteral("IPAMincho");
    if (designFace == kPMincho)
        return QStringLiteral("IPAPMincho");
    return designFace;
}

QString fallback_family(const QString& designFace) {
    if (designFace == kGothic)
        return QStringLiteral("IPAGothic");
    if (designFace == kPGothic)
        return QStringLiteral("IPAPGothic");
    return QString();
}

QStringList font_families(const QString& designFace) {
    QStringList families{font_family(designFace)};
    if (const QString fallback = fallback_family(designFace); !fallback.isEmpty())
        families << fallback;
    return families;
}

} // namespace m6
