/*
 * A single settings object with three layers: overrides, values read from the ini file, then the
 * caller's fallback, looked up in that order. load and loadNamed fill the file values through
 * readSettingsFile; setValue writes through QSettings and updates the in-memory copy. The typed
 * getters add defaults and resolve relative paths against the file's folder.
 */
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>

#include "platform/settings_file.h"

namespace platform {

// Built on the first call, which loads the default file.
Settings& Settings::instance() {
    static Settings s;
    return s;
}

Settings::Settings() {
    load();
}

void Settings::load(const QString& iniPath) {
    file_ = iniPath;
    if (file_.isEmpty()) {
        file_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                "/orva/orva.ini";
    }
    // Made absolute so resolvePath and setValue do not depend on a later change of working
    // directory.
    file_ = QFileInfo(file_).absoluteFilePath();
    // Cleared first so a reload drops earlier values and any earlier problem, even when the file
    // turns out to be missing.
    fileValues_.clear();
    problem_.clear();
    problemCause_.clear();
    // A missing default file is no problem: the getters fall back to their defaults.
    if (!QFileInfo::exists(file_)) return;
    QVariantMap values;
    // On a failed read only problem_ and problemCause_ are set; the file values stay empty.
    if (readSettingsFile(file_, &values, &problem_, &problemCause_)) fileValues_ = values;
}

bool Settings::loadNamed(const QString& iniPath, QString* error, bool needsStation,
                         QString* cause) {
    const QFileInfo info(iniPath);
    const QString path = info.absoluteFilePath();
    QString why, alone;
    QVariantMap values;
    // Unlike load, a named file must exist and be readable.
    bool ok = info.isFile() && info.isReadable();
    if (!ok) {
        why = QStringLiteral("找不到设置文件或无法读取：%1").arg(QDir::toNativeSeparators(path));
        alone = QStringLiteral("找不到设置文件或无法读取");
    } else {
        ok = readSettingsFile(path, &values, &why, &alone);
    }
    // A blank or whitespace-only station folder counts as missing.
    if (ok && needsStation && values.value(kStationFolder).toString().trimmed().isEmpty()) {
        ok = false;
        alone = QStringLiteral("设置文件没有指定站点文件夹（%1）")
                    .arg(QString::fromLatin1(kStationFolder));
        why = QStringLiteral("%1：%2").arg(alone, QDir::toNativeSeparators(path));
    }
    // On any failure file_, the values and the problem stay as they were.
    if (!ok) {
        if (error) *error = why;
        if (cause) *cause = alone;
        return false;
    }
    file_ = path;
    problem_.clear();
    problemCause_.clear();
    fileValues_ = values;
    return true;
}

QVariant Settings::value(const QString& key, const QVariant& fallback) const {
    // contains is checked, so an override set to an empty QVariant still hides the file value.
    if (overrides_.contains(key)) return overrides_.value(key);
    if (fileValues_.contains(key)) return fileValues_.value(key);
    return fallback;
}

void Settings::setValue(const QString& key, const QVariant& v) {
    // Creates the settings folder so the first write of a new file has a place to go; an override
    // on the same key still wins in value() after this write.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSettings ini(file_, QSettings::IniFormat);
    ini.setValue(key, v);
    ini.sync();
    // Updates the in-memory copy so value() sees it without reading the file again.
    fileValues_.insert(key, v);
}

void Settings::setOverride(const QString& key, const QVariant& v) {
    overrides_.insert(key, v);
}
void Settings::clearOverrides() {
    overrides_.clear();
}

QString Settings::resolvePath(const QString& p) const {
    if (p.isEmpty() || QDir::isAbsolutePath(p)) return QDir::cleanPath(p);
    // "~/x" becomes the home folder plus "/x".
    if (p.startsWith("~/")) return QDir::cleanPath(QDir::homePath() + p.mid(1));
    // With the file at /home/u/.config/orva/orva.ini, "station" becomes
    // /home/u/.config/orva/station.
    return QDir::cleanPath(QFileInfo(file_).absolutePath() + "/" + p);
}

QString Settings::stationFolder() const {
    QString v = value(kStationFolder).toString();
    if (v.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               "/orva/station";
    return resolvePath(v);
}

QString Settings::databaseKey() const {
    return value(kDatabaseKey, QString(kDefaultDatabaseKey)).toString();
}

QString Settings::portKey(int portNumber) {
    return QString("ports/com%1").arg(portNumber);
}

QString Settings::portDevice(int portNumber) const {
    QString v = value(portKey(portNumber)).toString();
    // The default device is numbered one lower: port 1 gives /dev/ttyS0.
    if (v.isEmpty()) return QString("/dev/ttyS%1").arg(portNumber - 1);
    return resolvePath(v);
}

QString Settings::backupFolder() const {
    QString v = value(kBackupFolder).toString();
    if (v.isEmpty()) return QDir::homePath() + "/HLAN";
    return resolvePath(v);
}

double Settings::timeScale() const {
    bool ok = false;
    double s = value(kTimeScale, 1.0).toDouble(&ok);
    // A non-numeric, infinite, zero or negative scale gives 1.0; "0" gives 1.0, "2.5" gives 2.5.
    return ok && std::isfinite(s) && s > 0 ? s : 1.0;
}

}  // namespace platform
