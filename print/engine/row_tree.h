// The hierarchical row source a banded layout runs over: parent rows, each
// with its child rows of the next level, in the order the rows were stored.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace print {

struct DataRow {
    QHash<QString, QString> fields;  // column name in lower case → text
    std::vector<DataRow> children;

    QString value(const QString& column) const { return fields.value(column.toLower()); }
};

// Rows of one query as DataRows; NULL gives an empty text, numbers and dates
// their plain text form.
std::vector<DataRow> toDataRows(const QStringList& columns, const QList<QVariantList>& rows);

// Hangs each child under every parent whose `parentKey` equals the child's
// `childKey`, keeping the children's order.
void relate(std::vector<DataRow>& parents, const std::vector<DataRow>& children,
            const QString& parentKey, const QString& childKey);

// A value as the layouts print a stored column: its default text form.
QString plainText(const QVariant& v);

}  // namespace print
