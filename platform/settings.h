// The Linux-only settings of the station: where its folder is, the database
// key, which device each serial-port number names, the backup folder and the
// time scale of every wait. They live in an ini file; tools and tests put
// in-memory overrides on top, which are never written to that file.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class Settings {
public:
    static Settings& instance();

    // Reads the given ini file (default: orva/orva.ini in the user's config
    // folder). Relative paths in it are taken relative to the file's folder.
    // A file that cannot be parsed, a number setting out of its range or a
    // list of peers naming none leaves the keeper's message in problem(); its
    // values are not taken.
    void load(const QString& iniPath = QString());
    // Reads a settings file the user named (orva --settings FILE). Unlike the
    // default file, a named one must exist, be readable, parse, hold valid
    // numbers and peers and (with needsStation) name the station folder: otherwise
    // false, *error names the file, and the settings stay as they were.
    // *cause, when asked for, is the same without the file, for a line that
    // names the file first.
    bool loadNamed(const QString& iniPath, QString* error, bool needsStation = false,
                   QString* cause = nullptr);
    QString filePath() const { return file_; }
    QString problem() const { return problem_; }
    QString problemCause() const { return problemCause_; }  // problem() without the file

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& v);  // writes the file
    void setOverride(const QString& key, const QVariant& v);
    void clearOverrides();

    QString stationFolder() const;
    QString databaseKey() const;
    QString portDevice(int portNumber) const;
    QString backupFolder() const;
    double timeScale() const;

    static constexpr const char* kStationFolder = "station/folder";
    static constexpr const char* kDatabaseKey = "database/key";
    static constexpr const char* kBackupFolder = "backup/folder";
    static constexpr const char* kTimeScale = "clock/timeScale";
    static QString portKey(int portNumber);  // "ports/com<n>"

    static constexpr const char* kDefaultDatabaseKey = "5807";

    // A path of the settings: relative ones lie beside the settings file, "~/" is home.
    QString resolvePath(const QString& p) const;

private:
    Settings();

    QString file_;
    QString problem_;
    QString problemCause_;
    QVariantMap fileValues_;
    QVariantMap overrides_;
};

}  // namespace platform
