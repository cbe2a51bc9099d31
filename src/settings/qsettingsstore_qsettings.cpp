// The store where the user's settings live in the system's own store (the registry on Windows,
// a property list on macOS): QSettings in the native format, which does the writing and the
// locking itself. Only texts are read back.
#include "settings/entries.h"
#include "settings/qsettingsstore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace settings {

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class QSettingsStore::Impl {
public:
    Impl() : settings(QSettings::NativeFormat, QSettings::UserScope, qText(applicationName)) {
        settings.beginGroup(qText(section));
    }
    QSettings settings;
};

QSettingsStore::QSettingsStore() : m_impl(std::make_unique<Impl>()) {}

QSettingsStore::~QSettingsStore() = default;

std::string QSettingsStore::read(std::string_view key, std::string_view defaultText) {
    const QVariant value = m_impl->settings.value(qText(key));
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    case QMetaType::QByteArray:
        return value.toByteArray().toStdString();
    default:
        return std::string(defaultText);
    }
}

void QSettingsStore::write(std::string_view key, std::string_view text) {
    m_impl->settings.setValue(qText(key), qText(text));
}

void QSettingsStore::sync() {
    m_impl->settings.sync();
    if (m_impl->settings.status() == QSettings::AccessError) {
        qWarning("%s: the settings could not be saved", applicationName.data());
    }
}

QSettings::Status QSettingsStore::status() const {
    return m_impl->settings.status();
}

} // namespace settings
