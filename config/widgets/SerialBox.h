// A serial box: a masked edit of eight pairs of free characters separated by
// dashes ("CC-CC-CC-CC-CC-CC-CC-CC"), unfilled places shown as "_".
#pragma once

#include <QLineEdit>

namespace config {

class SerialBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SerialBox(QWidget* parent = nullptr);
};

// The characters in the box's 16 places without the dashes, trimmed.
QString GetSerialBox(const QLineEdit& box);
// Replaces the content: the text's characters fill the places from the left,
// beyond the sixteenth they are dropped; "" empties the box.
void SetSerialBox(QLineEdit& box, const QString& text);

}  // namespace config
