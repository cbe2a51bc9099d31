// The store where the user's settings live in the system's own store (the registry on Windows,
// a property list on macOS): QSettings in the native format, which does the writing and the
// locking itself. Only texts are read back. This file alone knows which of the two it is on.
#include "settings/entries.h"
#include "settings/qsettingsstore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace settings {

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

#ifdef Q_OS_WIN
// The program's own key, HKEY_CURRENT_USER\Software\Morvane RGB, named in full. Given only an
// organization name, QSettings would keep the entries under a subkey "OrganizationDefaults" of
// it, and create that subkey even when it only reads.
QSettings *openStore() {
    return new QSettings("HKEY_CURRENT_USER\\Software\\" + qText(applicationName),
                         QSettings::NativeFormat);
}
#else
QSettings *openStore() {
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, qText(applicationName));
}
#endif

} // namespace

class QSettingsStore::Impl {
public:
    Impl() : settings(openStore()) { settings->beginGroup(qText(section)); }
    std::unique_ptr<QSettings> settings;
};

QSettingsStore::QSettingsStore() : m_impl(std::make_unique<Impl>()) {}

QSettingsStore::~QSettingsStore() = default;

std::string QSettingsStore::read(std::string_view key, std::string_view defaultText) {
    const QVariant value = m_impl->settings->value(qText(key));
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
    m_impl->settings->setValue(qText(key), qText(text));
}

void QSettingsStore::sync() {
    m_impl->settings->sync();
    if (m_impl->settings->status() == QSettings::AccessError) {
        qWarning("%s: the settings could not be saved", applicationName.data());
    }
}

QSettings::Status QSettingsStore::status() const {
    return m_impl->settings->status();
}

} // namespace settings
