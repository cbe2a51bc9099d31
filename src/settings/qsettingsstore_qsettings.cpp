#include "settings/qsettingsstore.h"

#include "settings/entries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace settings {

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QSettingsStore::QSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, qText(applicationName)) {
    // The default already, but closing relies on it: with it off, QSettings would fall back to
    // rewriting the file in place when it cannot put a new one beside it.
    m_settings.setAtomicSyncRequired(true);
    m_settings.beginGroup(qText(section));
}

std::string QSettingsStore::read(std::string_view key, std::string_view defaultText) {
    const QVariant value = m_settings.value(qText(key));
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    case QMetaType::QByteArray:
        return value.toByteArray().toStdString();
    default:
        break;
    }
    // Nothing stored, or a hand-written "@Variant(...)", "@Rect(...)" and the like.
    if (value.isValid()) {
        QVariant text = value;
        if (text.convert(QMetaType::fromType<QString>())) {
            return text.toString().toStdString();
        }
    }
    return std::string(defaultText);
}

void QSettingsStore::write(std::string_view key, std::string_view text) {
    m_settings.setValue(qText(key), qText(text));
}

void QSettingsStore::sync() {
    m_settings.sync();
}

QSettings::Status QSettingsStore::status() const {
    return m_settings.status();
}

} // namespace settings
