#pragma once
// What the colour tests share: a colour or its absence as table data, and as a failing
// comparison prints it ("237,134,199" or "none").

#include "colour/hex.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<colour::Rgb>)

namespace QTest {
template <> inline char *toString(const std::optional<colour::Rgb> &colour) {
    return colour
               ? qstrdup(QByteArray::number(colour->red) + "," + QByteArray::number(colour->green) +
                         "," + QByteArray::number(colour->blue))
               : qstrdup("none");
}
} // namespace QTest
